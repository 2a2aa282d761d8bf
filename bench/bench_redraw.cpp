// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

// Time to switch the view and render the whole calendar window, per grid;
// and a keyboard move of the selected day, painted and flushed to the
// display, in the year and the one-month view and in a stock
// QCalendarWidget.
#include "app/FontSetup.h"
#include "calendar_window/Form1.h"
#include "controls/MonthView.h"
#include "tests/support/FakeServices.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCalendarWidget>
#include <QImage>
#include <QTest>

class BenchRedraw : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerFontSubstitutions(); }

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
        QBENCHMARK {
            other->trigger();
            choice->trigger();
            form.render(&image);
        }
    }

    // One iteration: two keys (right, then left), each repainted and
    // flushed to the display; the months shown stay the same.
    void keyMove_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("12 months") << "M12";
        QTest::newRow("1 month") << "M1";
    }
    void keyMove()
    {
        QFETCH(QString, item);
        fakes::Services fakes(core::Date::fromYmd(2026, 12, 22));
        Form1 form(fakes.services);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.findChild<QAction *>(item)->trigger();
        auto *calendar = form.findChild<controls::MonthView *>();
        calendar->setValue(core::Date::fromYmd(2026, 12, 15));
        calendar->setFocus();
        QCoreApplication::processEvents();
        QBENCHMARK {
            QTest::keyClick(calendar, Qt::Key_Right);
            QCoreApplication::processEvents();
            QTest::keyClick(calendar, Qt::Key_Left);
            QCoreApplication::processEvents();
        }
    }

    // The same two keys in Qt's own calendar, the stock floor.
    void keyMoveStock()
    {
        QCalendarWidget calendar;
        calendar.setSelectedDate(QDate(2026, 12, 15));
        calendar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&calendar));
        QWidget *days = calendar.findChild<QAbstractItemView *>();
        days->setFocus();
        QCoreApplication::processEvents();
        QBENCHMARK {
            QTest::keyClick(days, Qt::Key_Right);
            QCoreApplication::processEvents();
            QTest::keyClick(days, Qt::Key_Left);
            QCoreApplication::processEvents();
        }
    }
};

QTEST_MAIN(BenchRedraw)
#include "bench_redraw.moc"
