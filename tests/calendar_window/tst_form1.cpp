// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "app/FontSetup.h"
#include "calendar_window/Form1.h"
#include "controls/MonthView.h"
#include "core/Reports.h"
#include "tests/support/Controls.h"
#include "tests/support/FakeServices.h"
#include "tests/support/OuterSize.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#if __has_include(<qpa/qwindowsysteminterface.h>)
#include <qpa/qwindowsysteminterface.h>
#define TARVELIA_WINDOW_SYSTEM_EVENTS
#endif

using core::Date;

namespace {

// The fake clock starts on this day, so the start-up date and the report texts do not depend on
// when the tests run.
const Date kToday = Date::fromYmd(2026, 12, 22);
const int kKeyboardAway = -1; // not a key: the desktop takes the keyboard, then gives it back

// Hidden items remain in actions(), so what the user is offered has to be filtered by visibility.
QStringList visibleItems(const QMenu *menu)
{
    QStringList captions;
    for (const QAction *action : menu->actions())
        if (action->isVisible())
            captions << action->text();
    return captions;
}

// The order of the members matters: fakes is built before form, which is given its services, and
// is destroyed after it. The calendar reference comes last because it is looked up inside the
// finished form.
struct Window {
    Window() : fakes(kToday), form(fakes.services) { }
    fakes::Services fakes;
    Form1 form;
    controls::MonthView &calendar = testing::calendarOf(form);

    // A null string means that no box was shown, so comparing it with a report text fails instead
    // of reading from an empty list.
    QString lastMessage() const
    {
        return fakes.messages.shown.isEmpty() ? QString() : fakes.messages.shown.last().text;
    }
    void click(Date day)
    {
        // A day outside the months in view has no cell and gives a null rectangle. The check then
        // records a failure and leaves click() only, so callers must pick a day that is shown.
        const QRect cell = calendar.cellRect(day);
        QVERIFY2(!cell.isNull(), qPrintable(day.text()));
        QTest::mouseClick(&calendar, Qt::LeftButton, {}, cell.center());
    }
    // Lookup is by object name, not by caption, and gives null when there is no such child.
    QAction *item(const QString &name) const { return form.findChild<QAction *>(name); }
    QMenu *menu(const QString &name) const { return form.findChild<QMenu *>(name); }
};

} // namespace

// Apart from initTestCase, each test builds its own Window, drives it through menu actions, clicks
// or keys, and reads the outcome from the form, the calendar and the recorded messages. The
// selection in the calendar and the click history of the form are separate states: S1 reports from
// the first, S2 from the second, and several tests exist to keep them apart.
class TestForm1 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs this once before the other slots, so the substitutions are in place before any
    // window measures its text. The exact pixel sizes below depend on that.
    void initTestCase() { registerFontSubstitutions(); }

    void loadStepLeavesOneMonthAndToday()
    {
        Window w;
        QCOMPARE(w.form.windowTitle(), QStringLiteral("Календарь"));
        QCOMPARE(w.calendar.monthColumns(), 1);
        QCOMPARE(w.calendar.monthRows(), 1);
        QCOMPARE(w.calendar.Value(), kToday);
        // Both entries of the click history begin at the start-up date, so S2 has two dates to
        // report on before any click.
        QCOMPARE(w.form.lastClick(), kToday);
        QCOMPARE(w.form.prevClick(), kToday);
        // The item of the current view, here «Месяц», is the hidden one.
        QCOMPARE(visibleItems(w.menu("M")), (QStringList{"3 месяца", "6 месяцев", "9 месяцев", "Год"}));
        QCOMPARE(w.calendar.pos(), QPoint(0, 0));
        QCOMPARE(w.form.palette().color(QPalette::Window), QColor(Qt::white));
        // The mask strips the hint flags and leaves the window type alone.
        QCOMPARE(w.form.windowFlags() & Qt::WindowType_Mask, Qt::Window);
    }

    void menuTreeAsNamed()
    {
        Window w;
        const QList<QMenu *> menus{w.menu("M"), w.menu("S"), w.menu("Н")};
        QCOMPARE(w.form.menuBar()->actions().size(), 3);
        // The escape spells out the Cyrillic letter that looks like a Latin H, so the two cannot
        // be confused in the object names.
        const QStringList topNames{"M", "S", "\u041D"};
        const QStringList topCaptions{"Вид", "Сервис", "Справка"};
        const QList<QStringList> itemNames{{"M1", "M3", "M6", "M9", "M12"}, {"S1", "S2"}, {"\u041D1", "\u041D2"}};
        const QList<QStringList> itemCaptions{{"Месяц", "3 месяца", "6 месяцев", "9 месяцев", "Год"},
                                              {"по сей день", "от и до..."},
                                              {"Вызов справки", "О программе"}};
        for (int m = 0; m < 3; ++m) {
            // The bar must hold the very menus found by name, in this order, and not just menus
            // with equal captions.
            QCOMPARE(w.form.menuBar()->actions().at(m)->menu(), menus[m]);
            QCOMPARE(menus[m]->objectName(), topNames[m]);
            QCOMPARE(menus[m]->title(), topCaptions[m]);
            const QList<QAction *> actions = menus[m]->actions();
            QCOMPARE(actions.size(), itemNames[m].size());
            for (int i = 0; i < actions.size(); ++i) {
                QCOMPARE(actions[i]->objectName(), itemNames[m][i]);
                QCOMPARE(actions[i]->text(), itemCaptions[m][i]);
                QVERIFY(actions[i]->shortcut().isEmpty());
                // The current view is shown by leaving its item out of the menu, not by a check
                // mark.
                QVERIFY(!actions[i]->isCheckable());
                QVERIFY(actions[i]->isEnabled() || !actions[i]->isVisible()); // Qt disables hidden items
            }
        }
    }

    void windowFitAddsTheAllowances()
    {
        Window w;
        // Offscreen there is no frame: the outer size is the client size.
        // 2370 + 850 twips = 214.67 px, 2475 + 150 twips = 175 px.
        QCOMPARE(w.form.size(), QSize(175, 215));
        // The client area under the menu bar, where the calendar is, opens
        // at 1485, 2040 twips.
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        // The frame's margins may become known only some time after the window is shown, so the
        // comparison is retried.
        QTRY_COMPARE(tests::outerSize(w.form), QSize(175, 215)); // with the frame known
        QCOMPARE(w.calendar.mapTo(&w.form, QPoint(0, 0)), QPoint(0, w.form.menuBar()->height()));
        // At 15 twips to a pixel, 1485 / 15 = 99 and 2040 / 15 = 136. The point is the calendar's
        // corner on the screen, so the window itself sits higher by the height of the menu bar.
        QCOMPARE(w.form.geometry().topLeft() + w.calendar.mapTo(&w.form, QPoint(0, 0)), QPoint(99, 136));
        const QRect calendar(w.calendar.mapTo(&w.form, QPoint(0, 0)), w.calendar.size());
        QVERIFY(w.form.rect().contains(calendar));
    }

    void aLargeMenuFontNeverClipsTheCalendar()
    {
        // Restored however the test ends, so later tests see the default font.
        const struct FontGuard {
            // Initialised as the guard is built, so it has to be declared before the call that
            // changes the font.
            QFont before = QApplication::font();
            ~FontGuard() { QApplication::setFont(before); }
        } guard;
        QFont large = guard.before;
        large.setPointSize(48);
        QApplication::setFont(large);
        // Built after the font change, so that the form is measured with the large font from the
        // start.
        Window w;
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        // The layout settles after the window is shown, hence the retry. A menu bar made taller by
        // the font must push the window's height up and not cover the calendar.
        QTRY_VERIFY(w.form.height() >= w.form.menuBar()->height() + w.calendar.height());
        const QRect calendar(w.calendar.mapTo(&w.form, QPoint(0, 0)), w.calendar.size());
        QVERIFY(w.form.rect().contains(calendar));
        // The bar is wider than the calendar: the window widens to show
        // every menu title, none behind the bar's extension arrow.
        QVERIFY(w.form.menuBar()->sizeHint().width() > w.calendar.width());
        QTRY_COMPARE(w.form.menuBar()->width(), w.form.menuBar()->sizeHint().width());
        for (QAction *top : w.form.menuBar()->actions()) {
            const QRect title = w.form.menuBar()->actionGeometry(top);
            // A title that did not fit has an empty rectangle or lies outside the bar.
            QVERIFY2(!title.isEmpty() && w.form.menuBar()->rect().contains(title), qPrintable(top->text()));
        }
    }

    // Each row: a sequence of View items, what the menu then offers, the grid.
    void viewChoices_data()
    {
        // Choices are object names, looked up through item(), while offered holds the captions in
        // menu order.
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QSize>("grid");
        QTest::addColumn<QSize>("outer");
        // Outer sizes grow by a fixed step for each month: 175 + 2 * 165 = 505 for three columns,
        // and 505 + 165 = 670 for four. Each further row adds 158, giving 215, 373 and 531.
        QTest::newRow("3") << QStringList{"M3"} << QStringList{"Месяц", "6 месяцев", "9 месяцев", "Год"} << QSize(3, 1)
                           << QSize(505, 215);
        QTest::newRow("6") << QStringList{"M6"} << QStringList{"Месяц", "3 месяца", "9 месяцев", "Год"} << QSize(3, 2)
                           << QSize(505, 373);
        QTest::newRow("9") << QStringList{"M9"} << QStringList{"Месяц", "3 месяца", "6 месяцев", "Год"} << QSize(3, 3)
                           << QSize(505, 531);
        QTest::newRow("year") << QStringList{"M12"} << QStringList{"Месяц", "3 месяца", "6 месяцев", "9 месяцев"}
                              << QSize(4, 3) << QSize(670, 531);
        QTest::newRow("6 then month is the start size")
            << QStringList{"M6", "M1"} << QStringList{"3 месяца", "6 месяцев", "9 месяцев", "Год"} << QSize(1, 1)
            << QSize(175, 215);
        // The last choice alone decides the size: after four changes the result equals that of the
        // direct row for M6, so nothing may build up from step to step.
        QTest::newRow("round trip") << QStringList{"M12", "M3", "M9", "M6"}
                                    << QStringList{"Месяц", "3 месяца", "9 месяцев", "Год"} << QSize(3, 2)
                                    << QSize(505, 373);
        // M1 is hidden in a new window, so a user cannot reach it there; the test triggers the
        // action in code and expects the starting state to remain.
        QTest::newRow("same item twice cannot happen, month again")
            << QStringList{"M1"} << QStringList{"3 месяца", "6 месяцев", "9 месяцев", "Год"} << QSize(1, 1)
            << QSize(175, 215);
    }
    void viewChoices()
    {
        QFETCH(QStringList, choices);
        QFETCH(QStringList, offered);
        QFETCH(QSize, grid);
        QFETCH(QSize, outer);
        Window w;
        // The window's client corner is noted before the changes, since a new view may extend the
        // window only to the right and downwards.
        const QPoint corner = w.form.geometry().topLeft();
        const Date selected = Date::fromYmd(2026, 12, 3);
        // A day other than today is clicked first, so that a view change which reset the selection
        // to today would be noticed.
        w.click(selected);
        for (const QString &choice : choices)
            w.item(choice)->trigger();
        QCOMPARE(visibleItems(w.menu("M")), offered);
        int hidden = 0;
        for (QAction *action : w.menu("M")->actions())
            hidden += action->isVisible() ? 0 : 1;
        QCOMPARE(hidden, 1);
        QCOMPARE(QSize(w.calendar.monthColumns(), w.calendar.monthRows()), grid);
        QCOMPARE(w.form.size(), outer);
        QCOMPARE(w.form.geometry().topLeft(), corner);
        // Neither the selection nor the history moves.
        QCOMPARE(w.calendar.Value(), selected);
        // The one click moved the start-up date from lastClick() to prevClick(), and the view
        // changes must not shift it again.
        QCOMPARE(w.form.lastClick(), selected);
        QCOMPARE(w.form.prevClick(), kToday);
    }

    void userSizeLastsUntilTheNextViewChoice()
    {
        Window w;
        w.form.resize(400, 300);
        // An item outside the View menu must leave the user's size alone.
        w.item("Н1")->trigger();
        QCOMPARE(w.form.size(), QSize(400, 300));
        w.item("M3")->trigger();
        // The new size is that of the three-month view itself and owes nothing to the 400 by 300
        // before it.
        QCOMPARE(w.form.size(), QSize(505, 215));
    }

    // The report texts are the reports' unit test; here, that S1 reports on
    // the calendar's day against today, the empty date completed to today.
    void s1ReportsOnTheSelectedDate_data()
    {
        QTest::addColumn<Date>("selected");
        QTest::addColumn<Date>("reported");
        QTest::newRow("a day of the month shown") << Date::fromYmd(2026, 12, 1) << Date::fromYmd(2026, 12, 1);
        QTest::newRow("the empty date counts as today") << Date(0.0) << kToday;
    }
    void s1ReportsOnTheSelectedDate()
    {
        QFETCH(Date, selected);
        QFETCH(Date, reported);
        Window w;
        // Setting the value in code selects a day without a click, so S1 must follow the calendar
        // while the history stays at the start-up date, as the last check requires.
        w.calendar.setValue(selected);
        w.item("S1")->trigger();
        QCOMPARE(w.fakes.messages.shown.size(), 1);
        const fakes::Message &box = w.fakes.messages.shown.first();
        // The expected text comes from the same core function the reports use, so this test checks
        // which dates are passed and not the wording.
        QCOMPARE(box.text, core::sinceTodayText(reported, kToday));
        QCOMPARE(box.style, 64);
        QCOMPARE(box.title, std::optional<QString>(core::kReportTitle));
        QCOMPARE(box.owner.data(), &w.form);
        QCOMPARE(w.calendar.Value(), selected); // the calendar keeps 30.12.1899
        QCOMPARE(w.form.prevClick(), kToday);
    }

    // Each row: days clicked (serials; 0 is 30.12.1899), the two dates S2
    // reports on (latest first), the history after.
    void s2ReportsTheLastTwoClicks_data()
    {
        // Clicks are given as serials so that the empty date, 0, can stand in the list like any
        // other day.
        QTest::addColumn<QList<double>>("clicks");
        QTest::addColumn<Date>("from");
        QTest::addColumn<Date>("to");
        QTest::addColumn<Date>("prevAfter");
        const Date a = Date::fromYmd(2026, 12, 1);
        const Date b = Date::fromYmd(2026, 12, 24);
        const Date c = Date::fromYmd(2026, 12, 31);
        const Date empty(0.0);
        QTest::newRow("before any click") << QList<double>{} << kToday << kToday << kToday;
        QTest::newRow("one click measures to the start-up date") << QList<double>{a.serial()} << a << kToday << kToday;
        // Traced: at the start both entries are today; clicking A gives last A and previous today;
        // clicking B gives last B and previous A. S2 then reports from B to A.
        QTest::newRow("A then B") << QList<double>{a.serial(), b.serial()} << b << a << a;
        QTest::newRow("B then A") << QList<double>{b.serial(), a.serial()} << a << b << b;
        QTest::newRow("A, B, C forgets A") << QList<double>{a.serial(), b.serial(), c.serial()} << c << b << b;
        // The previous entry would be the empty date, but S2 reports today in its place, and
        // prevClick() also gives today afterwards.
        QTest::newRow("the empty date before: completed to today")
            << QList<double>{0, a.serial()} << a << kToday << kToday;
        // Only the previous date is completed. An empty date clicked last goes into the report as
        // it is.
        QTest::newRow("the empty date last: kept") << QList<double>{a.serial(), 0} << empty << a << a;
        QTest::newRow("the empty date twice") << QList<double>{0, 0} << empty << kToday << kToday;
        // A repeated click is not ignored: it moves B into the previous entry as well, so the
        // start-up date is lost.
        QTest::newRow("the same day twice") << QList<double>{b.serial(), b.serial()} << b << b << b;
    }
    void s2ReportsTheLastTwoClicks()
    {
        QFETCH(QList<double>, clicks);
        QFETCH(Date, from);
        QFETCH(Date, to);
        QFETCH(Date, prevAfter);
        Window w;
        for (double serial : clicks)
            w.form.MonthView1_DateClick(Date(serial)); // 30.12.1899 is far from the month in view
        w.item("S2")->trigger();
        const QString text = core::betweenText(from, to);
        QCOMPARE(w.lastMessage(), text);
        QCOMPARE(w.fakes.messages.shown.last().style, 64);
        QCOMPARE(w.fakes.messages.shown.last().title, std::optional<QString>(core::kReportTitle));
        QCOMPARE(w.form.prevClick(), prevAfter);
        w.item("S1")->trigger(); // between reports: changes nothing for S2
        // Running S2 again must give the same text, so reporting reads the history without using
        // it up.
        w.item("S2")->trigger();
        QCOMPARE(w.lastMessage(), text);
    }

    void oneClickMeasuresToStartUpAfterMidnight()
    {
        Window w;
        const Date a = Date::fromYmd(2026, 12, 10);
        w.click(a);
        // The two reports take today from different moments: S2 measures to the start-up date held
        // in the history, while S1 asks the clock when it is triggered and so sees the next day.
        w.fakes.clock.set(kToday.addDays(1)); // the window stayed open past midnight
        w.item("S2")->trigger();
        QCOMPARE(w.lastMessage(), core::betweenText(a, kToday));
        w.item("S1")->trigger();
        QCOMPARE(w.lastMessage(), core::sinceTodayText(a, kToday.addDays(1)));
    }

    void clicksOnRealCellsFeedS2()
    {
        Window w;
        // Both days below lie in 2027 and have no cell in the one-month view of December 2026, so
        // the year view is needed before click() can find them.
        w.item("M12")->trigger();
        const Date first = Date::fromYmd(2027, 3, 8);
        const Date second = Date::fromYmd(2027, 11, 30);
        w.click(first);
        w.click(second);
        // The second click must land on the intended day, which also shows that the first one did
        // not move the months under it.
        QCOMPARE(w.calendar.Value(), second);
        w.item("S2")->trigger();
        QCOMPARE(w.lastMessage(), core::betweenText(second, first));
    }

    void keyboardDoesNotFeedTheHistory()
    {
        Window w;
        // An arrow key changes the calendar's value without reporting a click, so S1 sees the next
        // day while lastClick() stays at the start-up date.
        QTest::keyClick(&w.calendar, Qt::Key_Right);
        QCOMPARE(w.calendar.Value(), kToday.addDays(1));
        QCOMPARE(w.form.lastClick(), kToday);
        w.item("S1")->trigger();
        QCOMPARE(w.lastMessage(), core::sinceTodayText(kToday.addDays(1), kToday));
    }

    void f10OpensTheMenusFromTheKeyboard()
    {
        Window w;
        w.form.show();
        // Keys reach a focused widget only in an active window, so being shown is not enough here.
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        // The key goes to the native window and not to a chosen widget, so Qt routes it as it
        // would a real key press.
        QTest::keyClick(w.form.windowHandle(), Qt::Key_F10);
        QTRY_VERIFY(w.menu("M")->isVisible());
        QTest::keyClick(w.menu("M")->windowHandle(), Qt::Key_Down); // onto «3 месяца», the first offered
        QTest::keyClick(w.menu("M")->windowHandle(), Qt::Key_Return);
        QTRY_COMPARE(w.calendar.monthColumns(), 3);
    }

    // While its menus are open from F10 the menu bar holds the focus, so the
    // calendar does not take it back for a moment as one menu gives way to
    // the next (a screen reader would read the calendar over the menu);
    // each way out gives it back to the calendar, the desktop taking the
    // keyboard away with the menu open too (kKeyboardAway: taken, then
    // given back).
    void f10MenusKeepTheFocusOffTheCalendar_data()
    {
        QTest::addColumn<QList<int>>("keysOut");
        // The first Esc closes the open menu, the second takes the keyboard away from the menu
        // bar.
        QTest::newRow("Esc twice") << QList<int>{Qt::Key_Escape, Qt::Key_Escape};
        QTest::newRow("an item chosen") << QList<int>{Qt::Key_Down, Qt::Key_Return};
#ifdef TARVELIA_WINDOW_SYSTEM_EVENTS
        QTest::newRow("the keyboard taken away") << QList<int>{kKeyboardAway};
#endif
    }
    void f10MenusKeepTheFocusOffTheCalendar()
    {
        QFETCH(QList<int>, keysOut);
        Window w;
        w.form.show();
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        // The calendar must have the focus to begin with; otherwise its lack of focus while the
        // menus are open would prove nothing.
        QTRY_VERIFY(w.calendar.hasFocus());
        QTest::keyClick(w.form.windowHandle(), Qt::Key_F10);
        QTRY_VERIFY(w.menu("M")->isVisible());
        QTest::keyClick(w.menu("M")->windowHandle(), Qt::Key_Right);
        QTRY_VERIFY(w.menu("S")->isVisible());
        // The second menu is already open at this point, so the check covers the change from one
        // menu to the next.
        QVERIFY(!w.calendar.hasFocus());
        for (int key : keysOut) {
#ifdef TARVELIA_WINDOW_SYSTEM_EVENTS
            if (key == kKeyboardAway) {
                // Activating no window imitates the desktop taking the keyboard. Flushing handles
                // the queued event at once, so the menu can be expected to close before the window
                // is activated again.
                QWindowSystemInterface::handleWindowActivated(nullptr);
                QWindowSystemInterface::flushWindowSystemEvents();
                QTRY_VERIFY(!QApplication::activePopupWidget());
                QWindowSystemInterface::handleWindowActivated(w.form.windowHandle());
                QWindowSystemInterface::flushWindowSystemEvents();
                // kKeyboardAway is a marker, so it must not reach keyClick as a key.
                continue;
            }
#endif
            // The receiver is worked out again for each key, because the key before may have
            // closed the menu. After the first Esc there is no popup, and the second goes to
            // whichever widget has the focus.
            QWidget *target =
                QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
            QTest::keyClick(target, Qt::Key(key));
        }
        QTRY_VERIFY(w.calendar.hasFocus());
        QVERIFY(!QApplication::activePopupWidget());
    }

    void helpCallDoesNothing()
    {
        Window w;
        const QSize size = w.form.size();
        // The help item exists and can be triggered, but it must show no box and leave the size
        // and the selection as they were.
        w.item("Н1")->trigger();
        QVERIFY(w.fakes.messages.shown.isEmpty());
        QCOMPARE(w.form.size(), size);
        QCOMPARE(w.calendar.Value(), kToday);
    }
};

// Creates the application object before the slots run, which the widgets need, then runs each test
// once for every row of its _data slot, or once if it has none.
QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
