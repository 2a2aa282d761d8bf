// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

// Run by CTest at 96 DPI, under QT_SCALE_FACTOR=2 and at a 192-DPI logical
// screen: the twips geometry follows the DPI and nothing is clipped.
#include "about_window/frmAbout.h"
#include "app/FontSetup.h"
#include "calendar_window/Form1.h"
#include "controls/MonthView.h"
#include "controls/WidgetTwips.h"
#include "tests/support/Controls.h"
#include "tests/support/FakeServices.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cmath>

using core::Date;

class TestScaling : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        registerFontSubstitutions();
        // A variant that sets another DPI must get it, or it tests nothing new.
        const int expected = qEnvironmentVariableIntValue("TARVELIA_EXPECT_DPI");
        QWidget probe;
        QCOMPARE(probe.logicalDpiY(), expected ? expected : 96);
    }

    void calendarAndFitFollowTheDpi_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("1") << "M1";
        QTest::newRow("12") << "M12";
    }
    void calendarAndFitFollowTheDpi()
    {
        QFETCH(QString, item);
        fakes::Services fakes(Date::fromYmd(2026, 12, 22));
        Form1 form(fakes.services);
        if (item != "M1")
            form.findChild<QAction *>(item)->trigger();
        const double dpi = controls::dpiOf(&form);
        const controls::MonthView *view = &testing::calendarOf(form);
        // The grid each item sets is the View menu's test; here, whatever
        // the grid, each month is 2475 x 2370 twips at this DPI.
        QCOMPARE(view->width(), int(std::lround(2475 * dpi / 1440 * view->monthColumns())));
        QCOMPARE(view->height(), int(std::lround(2370 * dpi / 1440 * view->monthRows())));
        const double heightTwips = view->height() * 1440 / dpi + 850;
        QCOMPARE(form.height(), std::max(int(std::lround(heightTwips * dpi / 1440)), view->height()));

        // Every day and every title fits where it is drawn.
        const QFontMetrics metrics(view->font());
        for (int block = 0; block < view->grid().blockCount(); ++block)
            QVERIFY(view->rect().contains(view->blockRect(block)));
        const QRect cell = view->cellRect(Date::fromYmd(2026, 12, 22));
        QVERIFY(view->rect().contains(cell));
        QVERIFY(metrics.horizontalAdvance(QStringLiteral("28")) < cell.width());
        QVERIFY(metrics.height() <= cell.height() + 1);
        QVERIFY(metrics.horizontalAdvance(QStringLiteral("Сентябрь 2026")) + 2 * view->previousArrowRect().width()
                <= view->blockRect(0).width());
    }

    void aboutFollowsTheDpi()
    {
        fakes::Services fakes(Date::fromYmd(2026, 12, 22));
        frmAbout about(fakes.services, nullptr);
        const double dpi = controls::dpiOf(&about);
        QCOMPARE(about.width(), int(std::lround(5730 * dpi / 1440)));
        QCOMPARE(testing::control<QPushButton>(&about, "cmdOK")->width(), int(std::lround(1860 * dpi / 1440)));
        for (const char *name : {"lblDescription", "lblDisclaimer", "lblTitle", "lblVersion"}) {
            const QLabel *label = testing::control<QLabel>(&about, name);
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->objectName()));
        }
    }
};

QTEST_MAIN(TestScaling)
#include "tst_scaling.moc"
