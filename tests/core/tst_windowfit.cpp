// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "core/WindowFit.h"

#include <QTest>

class TestWindowFit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Calendar + 150 twips wide, + 850 twips high, rounded to whole pixels
    // at the DPI. What each View item gives is the View menu's test.
    void outerSize_data()
    {
        QTest::addColumn<QSize>("calendar");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<QSize>("outer");
        QTest::newRow("one month") << QSize(165, 158) << 96.0 << QSize(175, 215);
        QTest::newRow("one month at 144 dpi") << QSize(248, 237) << 144.0 << QSize(263, 322);
        QTest::newRow("half a pixel rounds away from zero") << QSize(206, 198) << 120.0 << QSize(219, 269);
    }
    void outerSize()
    {
        QFETCH(QSize, calendar);
        QFETCH(double, dpi);
        QFETCH(QSize, outer);
        QCOMPARE(core::fitOuterSize(calendar, dpi), outer);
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
