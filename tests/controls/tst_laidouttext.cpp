// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

// Day numbers drawn from laid-out digits against each number laid out
// whole, in the calendar's face at its sizes, pixel for pixel.
#include "app/FontSetup.h"
#include "controls/Fonts.h"
#include "controls/LaidOutText.h"
#include "controls/MonthView.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

template <typename Draw> QImage drawn(const QFont &font, Draw draw)
{
    QImage image(64, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    draw(painter);
    return image;
}

} // namespace

class TestLaidOutText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerFontSubstitutions(); }

    // The default size at 96, 144 and 192 DPI, in a cell on whole pixels
    // and in one between them, as the calendar's cells fall.
    void dayNumbersDrawAsTheirOwnLayout_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<QRectF>("cell");
        for (const double points : {8.25, 12.375, 16.5}) {
            QTest::addRow("%g pt, whole pixels", points) << points << QRectF(4, 3, 40, 26);
            QTest::addRow("%g pt, between pixels", points) << points << QRectF(4.4, 3.3, 39.6, 25.7);
        }
    }
    void dayNumbersDrawAsTheirOwnLayout()
    {
        QFETCH(double, points);
        QFETCH(QRectF, cell);
        QFont font = controls::MonthView::defaultFont();
        font.setPointSizeF(points);
        font.setFamily(controls::installedBoldFamily(QStringLiteral("MS Sans Serif"), points));
        controls::DayNumbers numbers;
        for (int day = 1; day <= 31; ++day) {
            QStaticText whole(QString::number(day));
            whole.setTextFormat(Qt::PlainText);
            whole.prepare(QTransform(), font);
            const QImage fromDigits = drawn(font, [&](QPainter &p) { numbers.draw(p, cell, day, font); });
            const QImage fromTheNumber = drawn(font, [&](QPainter &p) { controls::drawCentered(p, cell, whole); });
            QVERIFY2(fromDigits == fromTheNumber, qPrintable(QString::number(day)));
        }
    }
};

QTEST_MAIN(TestLaidOutText)
#include "tst_laidouttext.moc"
