// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

namespace controls {

class MonthView;

// Screen readers see the month calendar as a table: the two title arrows as
// buttons, the month titles, the weekday headers, and a cell for each day
// shown, named as it is said and placed where it is drawn.
void installMonthViewAccessibility();
// After Value or the months shown changed: the table, the selection, the focus.
void notifyMonthViewChanged(MonthView *view, bool monthsChanged);
// The current day as the focused and selected cell.
void notifyCurrentDay(MonthView *view);

} // namespace controls
