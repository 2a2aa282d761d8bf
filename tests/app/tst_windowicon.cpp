// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "app/WindowIcon.h"

#include <QColorSpace>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTest>

class TestWindowIcon : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The raw pixels are made from the packaged PNG by scripts/make-icons.sh;
    // a new PNG without them would give the windows the old icon.
    void isThePackagedIcon()
    {
        // Both through a pixmap, as a window icon read from the PNG would be.
        QImage packaged = QPixmap::fromImage(QImage(QStringLiteral(":/packaged/48x48.png")))
                              .toImage()
                              .convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!packaged.isNull());
        packaged.setColorSpace({}); // the PNG's sRGB tag: raw pixels carry none
        const QIcon icon = windowIcon();
        QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(48, 48)});
        QCOMPARE(icon.pixmap(48, 48).toImage().convertToFormat(QImage::Format_ARGB32), packaged);
    }

    // The icon hands out its pixmaps without Qt's pixmap cache where it can:
    // what it gives is what a plain icon of the same pixmap gives.
    void drawsAsAPlainIcon_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<QIcon::Mode>("mode");
        for (const int side : {16, 32, 47, 48, 64, 96})
            QTest::addRow("%d, normal", side) << side << QIcon::Normal;
        QTest::addRow("48, disabled") << 48 << QIcon::Disabled;
        QTest::addRow("64, selected") << 64 << QIcon::Selected;
    }
    void drawsAsAPlainIcon()
    {
        QFETCH(int, side);
        QFETCH(QIcon::Mode, mode);
        const QIcon icon = windowIcon();
        const QIcon plain(icon.pixmap(48, 48));
        const QSize size(side, side);
        QCOMPARE(icon.actualSize(size, mode), plain.actualSize(size, mode));
        QCOMPARE(icon.pixmap(size, mode).toImage(), plain.pixmap(size, mode).toImage());
        QCOMPARE(icon.pixmap(size, 1.5, mode).toImage(), plain.pixmap(size, 1.5, mode).toImage());
        QImage drawn(size, QImage::Format_ARGB32_Premultiplied), drawnPlain(drawn);
        drawn.fill(Qt::transparent);
        drawnPlain.fill(Qt::transparent);
        QPainter(&drawn).drawPixmap(0, 0, icon.pixmap(size, mode));
        {
            QPainter painter(&drawn);
            icon.paint(&painter, drawn.rect(), Qt::AlignCenter, mode);
        }
        QPainter(&drawnPlain).drawPixmap(0, 0, plain.pixmap(size, mode));
        {
            QPainter painter(&drawnPlain);
            plain.paint(&painter, drawnPlain.rect(), Qt::AlignCenter, mode);
        }
        QCOMPARE(drawn, drawnPlain);
    }
};

QTEST_MAIN(TestWindowIcon)
#include "tst_windowicon.moc"
