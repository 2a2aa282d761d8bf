// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

// Thousands of seeded random user actions on the main window, each checked
// against an independent model. A failing run prints its seed and step;
// replay with TARVELIA_SOAK_SEED=<seed>.
#include "app/FontSetup.h"
#include "calendar_window/Form1.h"
#include "controls/MonthView.h"
#include "core/Reports.h"
#include "tests/support/Controls.h"
#include "tests/support/FakeServices.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>

using namespace std::chrono;
using core::Date;

namespace {

// The model's own calendar: days since 30.12.1899 through std::chrono.
constexpr sys_days kZero = year{1899} / December / 30;
// Serials may be negative: 01.01.1753 is -53688, counted back from day 0 on 30.12.1899.
constexpr long kEarliest = (sys_days(year{1753} / January / 1) - kZero).count();
constexpr long kLatest = (sys_days(year{9999} / December / 31) - kZero).count();

// Moves past either end stop there: a day before kEarliest gives kEarliest.
long clampDay(long day) { return std::clamp(day, kEarliest, kLatest); }

// Day 0 gives "30.12.1899", ten characters, so the 16-byte buffer leaves room for the terminator.
std::string text(long day)
{
    const year_month_day ymd{kZero + days{day}};
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02u.%02u.%04d", unsigned(ymd.day()), unsigned(ymd.month()), int(ymd.year()));
    return buffer;
}

// The day of the month is kept where the target month has it, and the result is clamped:
// 15.01.1753 less one month lands on 01.01.1753.
long addMonths(long day, int months)
{
    const year_month_day ymd{kZero + days{day}};
    year_month_day moved = ymd.year() / ymd.month() / ymd.day() + std::chrono::months{months};
    // 31.01.2026 plus one month is 31.02.2026, which does not exist, so the month's last day,
    // 28.02.2026, is taken.
    if (!moved.ok())
        moved = moved.year() / moved.month() / last;
    return clampDay((sys_days(moved) - kZero).count());
}

// The reports' wording is their unit test's (tst_reports); the model
// names the dates each report is about.
QString sinceToday(long selected, long today)
{
    // Serial 0 is a real day that the jumps can select, yet the report must treat it as today.
    // Only the wording changes: the selection itself stays at 0.
    return core::sinceTodayText(Date(double(selected == 0 ? today : selected)), Date(double(today)));
}

QString between(long last, long prev) { return core::betweenText(Date(double(last)), Date(double(prev))); }

// Object names of the View actions. The first is the view a new window starts in, which randomUse
// relies on.
constexpr const char *kViews[] = {"M1", "M3", "M6", "M9", "M12"};

// What a View choice gives in a fresh window: the grid, the calendar's and
// the window's size. After any use before it, the same choice must give
// the same.
struct Fitted {
    int columns = 0, rows = 0;
    QSize calendar, outer;
    friend bool operator==(const Fitted &, const Fitted &) = default;
};

Fitted fittedOf(const Form1 &form)
{
    const controls::MonthView *view = &testing::calendarOf(form);
    // The outer size includes the window frame, so both the calendar and the window around it must
    // come back to the same fit.
    return {view->monthColumns(), view->monthRows(), view->size(), form.frameGeometry().size()};
}

} // namespace

class TestSoak : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerFontSubstitutions(); }

    // Each step performs one random action on the form, makes the same change to the model's plain
    // day numbers, then compares the two. A case that changes nothing in the model thereby asserts
    // that the form changed nothing either.
    void randomUse()
    {
        const unsigned seed = qEnvironmentVariableIsSet("TARVELIA_SOAK_SEED")
            ? qEnvironmentVariable("TARVELIA_SOAK_SEED").toUInt()
            : 20261222u;
        // Unset, zero, negative or non-numeric values all fall back to 3000 steps.
        const int steps = qEnvironmentVariableIntValue("TARVELIA_SOAK_STEPS") > 0
            ? qEnvironmentVariableIntValue("TARVELIA_SOAK_STEPS")
            : 3000;
        std::mt19937 random(seed);
        // Gives 0 to n - 1, so n must be at least 1. Every draw comes from the one generator:
        // adding, removing or reordering a call changes all later actions of a given seed.
        auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };

        long today = (sys_days(year{2026} / December / 22) - kZero).count();
        fakes::Services fakes{Date(double(today))};
        Form1 form(fakes.services);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        controls::MonthView *view = &testing::calendarOf(form);

        // The reference sizes, each measured in a window of its own that has had at most one View
        // choice.
        QHash<QString, Fitted> fresh;
        for (const char *item : kViews) {
            Form1 other(fakes.services);
            other.show();
            QVERIFY(QTest::qWaitForWindowExposed(&other));
            // The item of the view already in use is hidden, so for M1 the new window is measured
            // as it opens.
            if (QAction *choice = other.findChild<QAction *>(item); choice->isVisible())
                choice->trigger();
            fresh.insert(item, fittedOf(other));
        }

        // A new form is expected to hold today as its selection and as both remembered clicks.
        long value = today, last = today, prev = today;
        const char *current = kViews[0];
        const char *action = "start";

        for (int step = 0; step < steps; ++step) {
            // Only builds the message. QFAIL returns from the function it stands in, so it has to
            // be written in the test body to end the run.
            const auto failure = [&](const QString &what) {
                return QStringLiteral("seed %1, step %2, after '%3': %4").arg(seed).arg(step).arg(action, what);
            };
            // Clicks take three of the ten numbers, so they come up about three times as often as
            // each other case.
            switch (pick(10)) {
            case 0:
            case 1:
            case 2: { // click a shown day
                action = "click";
                const core::MonthGrid &grid = view->grid();
                std::optional<Date> day;
                // Some cells hold no date and give an empty result, so cells are drawn until one
                // has a day.
                while (!day)
                    day = grid.dateAt({pick(grid.blockCount()), pick(6), pick(7)});
                QTest::mouseClick(view, Qt::LeftButton, {}, view->cellRect(*day).center());
                value = long(day->serial());
                // The old last click must be saved before it is overwritten: with last 10 and prev
                // 5, a click on 12 leaves last 12 and prev 10.
                prev = last;
                last = value;
                break;
            }
            case 3: { // a View choice among those offered
                action = "view";
                QList<const char *> offered;
                for (const char *item : kViews)
                    if (form.findChild<QAction *>(item)->isVisible())
                        offered << item;
                current = offered[pick(int(offered.size()))];
                form.findChild<QAction *>(current)->trigger();
                break;
            }
            case 4: { // keyboard navigation
                action = "key";
                static const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right,  Qt::Key_Up,
                                               Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown};
                const int which = pick(6);
                QTest::keyClick(view, keys[which]);
                // Matches the first four keys by index. The two page keys, 4 and 5, go through
                // addMonths and never index this array. Keys move the selection but leave the
                // click history alone.
                static const long dayMoves[] = {-1, 1, -7, 7};
                value = which == 4 ? addMonths(value, -1)
                    : which == 5   ? addMonths(value, 1)
                                   : clampDay(value + dayMoves[which]);
                break;
            }
            case 5: { // S1, the box answered
                action = "S1";
                form.findChild<QAction *>(QStringLiteral("S1"))->trigger();
                if (fakes.messages.shown.last().text != sinceToday(value, today))
                    QFAIL(qPrintable(failure(QStringLiteral("S1 text ") + fakes.messages.shown.last().text)));
                break;
            }
            case 6: { // S2
                action = "S2";
                form.findChild<QAction *>(QStringLiteral("S2"))->trigger();
                // Unlike S1, this report stores the replacement: a previous click of 0 becomes
                // today for good, and the history check below expects it in the form. It has to
                // happen before the text is compared.
                if (prev == 0)
                    prev = today;
                if (fakes.messages.shown.last().text != between(last, prev))
                    QFAIL(qPrintable(failure(QStringLiteral("S2 text ") + fakes.messages.shown.last().text)));
                break;
            }
            case 7: { // the arrows scroll without moving the selection
                action = "arrow";
                // No model value changes here. The selection may be scrolled out of sight, which
                // is why "arrow" is absent from the visibility check below.
                const QRect arrow = pick(2) ? view->nextArrowRect() : view->previousArrowRect();
                QTest::mouseClick(view, Qt::LeftButton, {}, arrow.center());
                break;
            }
            case 8: { // far jumps, to reach the calendar's ends and 30.12.1899
                action = "jump";
                // The targets 40 days inside the ends, 10.02.1753 and 21.11.9999, let later keys
                // run into the limits: two Page Ups from the first give 10.01.1753, then
                // 01.01.1753.
                static const long targets[] = {kEarliest, kLatest, 0, kEarliest + 40, kLatest - 40};
                value = targets[pick(5)];
                // Setting the value from code moves the selection without counting as a click, so
                // last and prev change only in the branch below.
                view->setValue(Date(double(value)));
                if (pick(2)) { // and click it, feeding the history
                    QTest::mouseClick(view, Qt::LeftButton, {}, view->cellRect(Date(double(value))).center());
                    prev = last;
                    last = value;
                }
                break;
            }
            case 9: { // About opened and closed, or midnight passing
                if (pick(4) == 0) {
                    action = "midnight";
                    // The clock and the model advance together. The selection and history must
                    // stay put, while later reports use the new day.
                    fakes.clock.set(Date(double(++today)));
                } else {
                    action = "about";
                    // Queued before the trigger, because the trigger does not return until the
                    // modal window closes. The timer fires inside that window's own event loop.
                    QTimer::singleShot(0, [] {
                        if (QWidget *about = QApplication::activeModalWidget())
                            about->findChild<QPushButton *>("cmdOK")->click();
                    });
                    form.findChild<QAction *>(QStringLiteral("Н2"))->trigger();
                    if (QApplication::activeModalWidget())
                        QFAIL(qPrintable(failure(QStringLiteral("About still open"))));
                }
                break;
            }
            }

            int hidden = 0;
            for (QAction *item : form.findChild<QMenu *>(QStringLiteral("M"))->actions())
                hidden += item->isVisible() ? 0 : 1;
            // Exactly one item of the menu is hidden, and it is the one for the current view.
            if (hidden != 1 || form.findChild<QAction *>(current)->isVisible())
                QFAIL(qPrintable(failure(QStringLiteral("View items"))));
            // Compared after every action, so a click, key or jump that altered the grid or window
            // size fails too.
            if (const Fitted now = fittedOf(form); !(now == fresh.value(current)))
                QFAIL(qPrintable(failure(QStringLiteral("grid %1x%2, fit %3x%4")
                                             .arg(now.columns)
                                             .arg(now.rows)
                                             .arg(now.outer.width())
                                             .arg(now.outer.height()))));
            if (long(view->Value().serial()) != value)
                QFAIL(qPrintable(failure(QStringLiteral("Value ") + view->Value().text() + " expected "
                                         + QString::fromStdString(text(value)))));
            if (long(form.lastClick().serial()) != last || long(form.prevClick().serial()) != prev)
                QFAIL(qPrintable(failure(QStringLiteral("history"))));
            // Copied to a std::string so that == compares the characters, not the pointers.
            const std::string moved = action;
            if ((moved == "click" || moved == "key" || moved == "jump") && !view->grid().isShown(view->Value()))
                QFAIL(qPrintable(failure(QStringLiteral("selection out of view"))));
        }
    }
};

// Supplies main with a QApplication and runs the test slots. The moc include after it is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
