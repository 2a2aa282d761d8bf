#pragma once

namespace controls {

class MonthView;

// Screen readers see the month calendar as a table whose cells are the days
// shown, each named by its date text and placed where it is drawn.
void installMonthViewAccessibility();
void notifyMonthViewChanged(MonthView *view, bool monthsChanged);

} // namespace controls
