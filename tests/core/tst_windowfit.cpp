// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "core/WindowFit.h"

#include <QTest>

class TestWindowFit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Calendar + 150 twips wide, + 850 twips high, rounded to whole device
    // pixels at the DPI. What each View item gives is the View menu's test.
    void outerSize_data()
    {
        QTest::addColumn<QSize>("calendar");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QSize>("outer");
        QTest::newRow("one month") << QSize(165, 158) << 96.0 << 1.0 << QSize(175, 215);
        QTest::newRow("one month at 144 dpi") << QSize(248, 237) << 144.0 << 1.0 << QSize(263, 322);
        QTest::newRow("half a pixel rounds away from zero") << QSize(206, 198) << 120.0 << 1.0 << QSize(219, 269);
        // A scaled screen: the calendar in logical pixels, the sums in the
        // device's, never a logical pixel rounded first.
        QTest::newRow("one month at 2x") << QSize(165, 158) << 96.0 << 2.0 << QSize(350, 429);
        QTest::newRow("year at 2x") << QSize(660, 474) << 96.0 << 2.0 << QSize(1340, 1061);
        QTest::newRow("six months at 1.5x") << QSize(495, 316) << 96.0 << 1.5 << QSize(758, 559);
        QTest::newRow("one month at 1.25x") << QSize(165, 158) << 96.0 << 1.25 << QSize(219, 268);
    }
    void outerSize()
    {
        QFETCH(QSize, calendar);
        QFETCH(double, dpi);
        QFETCH(double, ratio);
        QFETCH(QSize, outer);
        QCOMPARE(core::fitOuterSize(calendar, dpi, ratio), outer);
    }

    // The logical size Qt is given for a device size: the nearest one it
    // scales back to (lengths times the ratio, rounded half up).
    void logicalSize_data()
    {
        QTest::addColumn<QSize>("device");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QSize>("logical");
        QTest::newRow("unscaled") << QSize(173, 190) << 1.0 << QSize(173, 190);
        QTest::newRow("2x, even and odd") << QSize(348, 392) << 2.0 << QSize(174, 196);
        QTest::newRow("2x, odd: the larger of two as near") << QSize(349, 391) << 2.0 << QSize(175, 196);
        QTest::newRow("1.5x, reachable") << QSize(756, 527) << 1.5 << QSize(504, 351);
        QTest::newRow("1.5x, between two") << QSize(757, 528) << 1.5 << QSize(505, 352);
        QTest::newRow("1.25x") << QSize(217, 241) << 1.25 << QSize(174, 193);
    }
    void logicalSize()
    {
        QFETCH(QSize, device);
        QFETCH(double, ratio);
        QFETCH(QSize, logical);
        QCOMPARE(core::logicalSizeFor(device, ratio), logical);
    }

    // The logical size Qt reports for a window the desktop made `device`
    // pixels: each length divided by the ratio, rounded half up.
    void reportedSize_data()
    {
        QTest::addColumn<QSize>("device");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QSize>("logical");
        QTest::newRow("unscaled") << QSize(173, 190) << 1.0 << QSize(173, 190);
        QTest::newRow("2x, odd rounds up") << QSize(349, 395) << 2.0 << QSize(175, 198);
        QTest::newRow("1.5x, between two") << QSize(261, 263) << 1.5 << QSize(174, 175);
        QTest::newRow("1.25x, between two") << QSize(217, 218) << 1.25 << QSize(174, 174);
    }
    void reportedSize()
    {
        QFETCH(QSize, device);
        QFETCH(double, ratio);
        QFETCH(QSize, logical);
        QCOMPARE(core::logicalSizeOf(device, ratio), logical);
    }

    void clientSize_data()
    {
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QSize>("least");
        QTest::addColumn<QSize>("client");
        QTest::newRow("no frame known yet") << QSize(175, 215) << QMargins() << QSize(165, 177) << QSize(175, 215);
        QTest::newRow("openbox frame") << QSize(175, 215) << QMargins(1, 20, 1, 5) << QSize(165, 177)
                                       << QSize(173, 190);
        QTest::newRow("a frame wider than the allowances keeps the calendar whole")
            << QSize(175, 215) << QMargins(10, 60, 10, 10) << QSize(165, 177) << QSize(165, 177);
    }
    void clientSize()
    {
        QFETCH(QSize, outer);
        QFETCH(QMargins, frame);
        QFETCH(QSize, least);
        QFETCH(QSize, client);
        QCOMPARE(core::fitClientSize(outer, frame, least), client);
    }
};

QTEST_APPLESS_MAIN(TestWindowFit)
#include "tst_windowfit.moc"
