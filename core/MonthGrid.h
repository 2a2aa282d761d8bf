// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include "core/Date.h"

#include <optional>

namespace core {

// A month of the proleptic Gregorian calendar, counted so that neighbours
// are one apart.
struct YearMonth {
    int year = 1753;
    int month = 1;

    constexpr int ordinal() const { return year * 12 + (month - 1); }
    static constexpr YearMonth fromOrdinal(int ordinal) { return {ordinal / 12, ordinal % 12 + 1}; }
    constexpr YearMonth plus(int months) const { return fromOrdinal(ordinal() + months); }
    static YearMonth of(Date date);

    friend constexpr bool operator==(YearMonth, YearMonth) = default;
};

// Which day stands in which cell of a grid of whole months, with no
// geometry: each month is a block of six weeks of seven days from Monday,
// blocks are laid out row by row. Days of the neighbouring months fill the
// first block's leading and the last block's trailing cells only, so every
// date appears at most once; days outside 1753..9999 are never shown.
class MonthGrid {
public:
    static constexpr int kWeeks = 6;
    static constexpr int kWeekdays = 7;

    struct Cell {
        int block = 0;   // month block, row-major
        int week = 0;    // 0..5
        int weekday = 0; // 0 = Monday .. 6 = Sunday
        friend constexpr bool operator==(Cell, Cell) = default;
    };

    MonthGrid(int columns, int rows, YearMonth first);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int blockCount() const { return columns_ * rows_; }
    YearMonth first() const { return first_; }
    YearMonth last() const { return first_.plus(blockCount() - 1); }
    YearMonth monthOf(int block) const { return first_.plus(block); }

    std::optional<Date> dateAt(Cell cell) const;
    std::optional<Cell> cellOf(Date date) const;
    bool isShown(Date date) const { return cellOf(date).has_value(); }
    // True for a day of the block's own month, false for a neighbour's.
    bool isOwnMonth(Cell cell, Date date) const;

    // The first month to show so that `date` is visible, moving the grid
    // as little as possible and never past the calendar's ends.
    YearMonth firstShowing(Date date) const;
    // `first` moved inside the range where the whole grid fits 1753..9999.
    YearMonth clampFirst(YearMonth first) const;

    static YearMonth earliestMonth() { return {1753, 1}; }
    static YearMonth latestMonth() { return {9999, 12}; }

    friend bool operator==(const MonthGrid &, const MonthGrid &) = default;

private:
    Date blockStart(int block) const; // the Monday of the block's first week

    int columns_;
    int rows_;
    YearMonth first_;
};

} // namespace core
