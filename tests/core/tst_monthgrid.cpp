// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "core/MonthGrid.h"

#include <QTest>

using core::Date;
using core::MonthGrid;
using core::YearMonth;
using Cell = MonthGrid::Cell;

// Checks how a grid of month blocks lays days out in cells and finds them again. A cell is a
// block, a week and a weekday, counted from zero with Monday first; dateAt turns it into a date or
// nothing, and cellOf goes the other way. Further tests pin the month a grid starts with when the
// one asked for does not fit the calendar, and the start that brings a given date into view. The
// metatype declarations let YearMonth and Cell travel through QTest's data columns.
Q_DECLARE_METATYPE(core::YearMonth)
Q_DECLARE_METATYPE(core::MonthGrid::Cell)

class TestMonthGrid : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row: a grid, a cell, and the day that stands there (or none).
    void placesDays_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<YearMonth>("first");
        QTest::addColumn<Cell>("cell");
        QTest::addColumn<QDate>("date"); // null: a blank cell

        QTest::newRow("Dec 2026 starts on Tuesday, Monday is 30 Nov")
            << 1 << 1 << YearMonth{2026, 12} << Cell{0, 0, 0} << QDate(2026, 11, 30);
        QTest::newRow("Dec 2026 the 1st") << 1 << 1 << YearMonth{2026, 12} << Cell{0, 0, 1} << QDate(2026, 12, 1);
        // Six weeks are laid out whatever the month's length, so this cell lies 5 * 7 + 6 = 41
        // days after the first: 30 November plus 41 days is 10 January.
        QTest::newRow("last cell of a lone month shows the next")
            << 1 << 1 << YearMonth{2026, 12} << Cell{0, 5, 6} << QDate(2027, 1, 10);
        QTest::newRow("month starting on Monday: June 2026")
            << 1 << 1 << YearMonth{2026, 6} << Cell{0, 0, 0} << QDate(2026, 6, 1);
        QTest::newRow("month starting on Sunday: Nov 2026")
            << 1 << 1 << YearMonth{2026, 11} << Cell{0, 0, 6} << QDate(2026, 11, 1);
        QTest::newRow("six-week month: Nov 2026 ends in week 6")
            << 1 << 1 << YearMonth{2026, 11} << Cell{0, 5, 0} << QDate(2026, 11, 30);
        QTest::newRow("leap February 2028") << 1 << 1 << YearMonth{2028, 2} << Cell{0, 4, 1} << QDate(2028, 2, 29);
        QTest::newRow("February 2027, four weeks from Monday")
            << 1 << 1 << YearMonth{2027, 2} << Cell{0, 3, 6} << QDate(2027, 2, 28);
        QTest::newRow("3 months roll the year: third block is Feb 2027")
            << 3 << 1 << YearMonth{2026, 12} << Cell{2, 0, 0} << QDate(2027, 2, 1);
        // 1 January 2027 is a Friday, so this cell would hold 28 December, which the December
        // block already shows. Leaving it blank keeps a date from standing in two cells.
        QTest::newRow("inner block hides the previous month")
            << 3 << 1 << YearMonth{2026, 12} << Cell{1, 0, 0} << QDate();
        QTest::newRow("first block hides nothing before")
            << 3 << 1 << YearMonth{2026, 12} << Cell{0, 0, 0} << QDate(2026, 11, 30);
        QTest::newRow("inner block hides the next month") << 3 << 1 << YearMonth{2026, 12} << Cell{0, 5, 6} << QDate();
        QTest::newRow("6 months: second row first block is Mar 2027")
            << 3 << 2 << YearMonth{2026, 12} << Cell{3, 0, 0} << QDate(2027, 3, 1);
        // The last block does show the days that follow: 1 November 2027 is a Monday, and 41 days
        // later is 12 December.
        QTest::newRow("12 months: last block Nov 2027 shows December")
            << 4 << 3 << YearMonth{2026, 12} << Cell{11, 5, 6} << QDate(2027, 12, 12);
        QTest::newRow("1 January 1753 is a Monday, the first cell")
            << 1 << 1 << YearMonth{1753, 1} << Cell{0, 0, 0} << QDate(1753, 1, 1);
        QTest::newRow("nothing after 31 December 9999") << 1 << 1 << YearMonth{9999, 12} << Cell{0, 5, 6} << QDate();
        QTest::newRow("31 December 9999 is a Friday")
            << 1 << 1 << YearMonth{9999, 12} << Cell{0, 4, 4} << QDate(9999, 12, 31);
        QTest::newRow("out of the grid") << 1 << 1 << YearMonth{2026, 12} << Cell{1, 0, 0} << QDate();
    }
    void placesDays()
    {
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(YearMonth, first);
        QFETCH(Cell, cell);
        QFETCH(QDate, date);
        const MonthGrid grid(columns, rows, first);
        const auto found = grid.dateAt(cell);
        // A null date stands for a blank cell; the slot ends here because there is no date to map
        // back.
        if (!date.isValid()) {
            QVERIFY(!found);
            return;
        }
        QVERIFY(found);
        QCOMPARE(found->toQDate(), date);
        const auto back = grid.cellOf(*found);
        QVERIFY(back);
        QVERIFY(*back == cell);
    }

    // Every date shown appears in exactly one cell.
    void everyCellMapsBack()
    {
        for (const auto &[columns, rows] : {std::pair{1, 1}, {3, 1}, {3, 2}, {3, 3}, {4, 3}}) {
            const MonthGrid grid(columns, rows, YearMonth{2027, 1});
            int shown = 0;
            for (int block = 0; block < grid.blockCount(); ++block)
                for (int week = 0; week < MonthGrid::kWeeks; ++week)
                    for (int weekday = 0; weekday < MonthGrid::kWeekdays; ++weekday)
                        if (const auto date = grid.dateAt({block, week, weekday})) {
                            ++shown;
                            // cellOf names a single cell, so a date standing in two would fail
                            // here for one of them. The extra parentheses keep the commas in the
                            // braces from splitting the macro's argument.
                            QVERIFY(*grid.cellOf(*date) == (Cell{block, week, weekday}));
                        }
            // No month is shorter than 28 days. Without this floor, a grid of blank cells would
            // pass the loop with nothing checked.
            QVERIFY(shown >= 28 * grid.blockCount());
        }
    }

    void staysInsideTheCalendar_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<YearMonth>("asked");
        QTest::addColumn<YearMonth>("first");
        // Twelve months from June would run past the calendar's end, so the start moves back to
        // January.
        QTest::newRow("year grid near 9999 ends in December 9999")
            << 4 << 3 << YearMonth{9999, 6} << YearMonth{9999, 1};
        QTest::newRow("3 months near the end") << 3 << 1 << YearMonth{9999, 12} << YearMonth{9999, 10};
        QTest::newRow("before 1753") << 3 << 3 << YearMonth{1700, 5} << YearMonth{1753, 1};
        QTest::newRow("inside") << 3 << 3 << YearMonth{2026, 12} << YearMonth{2026, 12};
    }
    void staysInsideTheCalendar()
    {
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(YearMonth, asked);
        QFETCH(YearMonth, first);
        const MonthGrid grid(columns, rows, asked);
        QVERIFY(grid.first() == first);
        QVERIFY(grid.last().ordinal() <= MonthGrid::latestMonth().ordinal());
    }

    void firstShowingMovesLeast()
    {
        const MonthGrid grid(3, 1, YearMonth{2026, 12}); // Dec, Jan, Feb
        // firstShowing returns a month and leaves the grid alone, so each of these checks starts
        // again from December 2026.
        QVERIFY(grid.firstShowing(Date::fromYmd(2027, 1, 15)) == (YearMonth{2026, 12}));
        QVERIFY(grid.firstShowing(Date::fromYmd(2027, 3, 1)) == (YearMonth{2027, 1}));
        // This grid already shows 30 November in the leading cell of its first block, yet the
        // start still moves: the date's own month must have a block.
        QVERIFY(grid.firstShowing(Date::fromYmd(2026, 11, 30)) == (YearMonth{2026, 11}));
        // December 9999 can only be the last of the three blocks, which puts the start at October.
        QVERIFY(grid.firstShowing(Date::latest()) == (YearMonth{9999, 10}));
    }
};

QTEST_APPLESS_MAIN(TestMonthGrid)
#include "tst_monthgrid.moc"
