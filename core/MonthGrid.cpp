// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "core/MonthGrid.h"

#include <algorithm>

namespace core {

YearMonth YearMonth::of(Date date)
{
    const QDate d = date.toQDate();
    return {d.year(), d.month()};
}

MonthGrid::MonthGrid(int columns, int rows, YearMonth first)
    : columns_(std::max(1, columns)), rows_(std::max(1, rows)), first_(first)
{
    // clampFirst() reads blockCount(), so columns_ and rows_ must already hold their final values
    // of at least 1.
    first_ = clampFirst(first);
}

Date MonthGrid::blockStart(int block) const
{
    const YearMonth ym = monthOf(block);
    const QDate firstDay(ym.year, ym.month, 1);
    // Monday is day 1, so the step back is 0 to 6 days: 1 December 2026 is a Tuesday, and its
    // block starts on 30 November.
    return Date::fromQDate(firstDay).addDays(-(firstDay.dayOfWeek() - 1));
}

std::optional<Date> MonthGrid::dateAt(Cell cell) const
{
    if (cell.block < 0 || cell.block >= blockCount() || cell.week < 0 || cell.week >= kWeeks || cell.weekday < 0
        || cell.weekday >= kWeekdays)
        return std::nullopt;
    const Date date = blockStart(cell.block).addDays(cell.week * kWeekdays + cell.weekday);
    if (date < Date::earliest() || date > Date::latest())
        return std::nullopt;
    const int offset = YearMonth::of(date).ordinal() - monthOf(cell.block).ordinal();
    // Without this, 30 November would stand in both November's and December's block when the two
    // are shown together.
    if (offset < 0 && cell.block != 0)
        return std::nullopt;
    if (offset > 0 && cell.block != blockCount() - 1)
        return std::nullopt;
    return date;
}

std::optional<MonthGrid::Cell> MonthGrid::cellOf(Date date) const
{
    if (date < Date::earliest() || date > Date::latest())
        return std::nullopt;
    const int offset = YearMonth::of(date).ordinal() - first_.ordinal();
    // Own month first; a neighbour's day may still stand in the first or last block.
    for (int block : {offset, 0, blockCount() - 1}) {
        // The date's own month can lie outside the grid: its offset is -1 for the leading days of
        // the first block.
        if (block < 0 || block >= blockCount())
            continue;
        const auto index = date.daysSince(blockStart(block));
        if (index < 0 || index >= kWeeks * kWeekdays)
            continue;
        const Cell cell{block, int(index / kWeekdays), int(index % kWeekdays)};
        // Position alone is not enough: dateAt() rejects a neighbour's day in an inner cell, so
        // both functions agree on which cells hold a date.
        if (dateAt(cell) == date)
            return cell;
    }
    return std::nullopt;
}

bool MonthGrid::isOwnMonth(Cell cell, Date date) const { return YearMonth::of(date) == monthOf(cell.block); }

YearMonth MonthGrid::clampFirst(YearMonth first) const
{
    const int lowest = earliestMonth().ordinal();
    const int highest = latestMonth().ordinal() - (blockCount() - 1);
    // std::clamp needs its bounds in order; a grid longer than the whole calendar would put
    // highest below lowest, so it starts at the earliest month.
    return YearMonth::fromOrdinal(std::clamp(first.ordinal(), lowest, std::max(lowest, highest)));
}

YearMonth MonthGrid::firstShowing(Date date) const
{
    const YearMonth month = YearMonth::of(std::clamp(date, Date::earliest(), Date::latest()));
    if (month.ordinal() < first_.ordinal())
        return clampFirst(month);
    // The date's month becomes the last block: with three blocks from January, a date in May moves
    // the first to March.
    if (month.ordinal() > last().ordinal())
        return clampFirst(month.plus(-(blockCount() - 1)));
    return first_;
}

} // namespace core
