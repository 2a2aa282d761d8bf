// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

// Time to switch the view and render the whole calendar window, per grid.
#include "calendar_window/Form1.h"
#include "controls/Fonts.h"
#include "controls/MonthView.h"
#include "tests/support/FakeServices.h"

#include <QAction>
#include <QImage>
#include <QTest>

class BenchRedraw : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { controls::registerFontSubstitutions(); }

    void switchAndRender_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("back");
        QTest::newRow("1 month") << "M1"
                                 << "M3";
        QTest::newRow("3 months") << "M3"
                                  << "M1";
        QTest::newRow("6 months") << "M6"
                                  << "M1";
        QTest::newRow("9 months") << "M9"
                                  << "M1";
        QTest::newRow("12 months") << "M12"
                                   << "M1";
    }
    void switchAndRender()
    {
        QFETCH(QString, item);
        QFETCH(QString, back);
        fakes::Services fakes(core::Date::fromYmd(2026, 12, 22));
        Form1 form(fakes.services);
        form.show();
        QAction *choice = form.findChild<QAction *>(item);
        QAction *other = form.findChild<QAction *>(back);
        QImage image(QSize(700, 560), QImage::Format_ARGB32_Premultiplied);
        // One iteration: away to another view and back, then a full render.
        QBENCHMARK
        {
            other->trigger();
            choice->trigger();
            form.render(&image);
        }
    }
};

QTEST_MAIN(BenchRedraw)
#include "bench_redraw.moc"
