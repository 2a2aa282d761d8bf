// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include "core/Date.h"

#include <QString>

// The day-count reports as pure functions of their dates: every text the
// user can read in a report box is built here and nowhere else.
namespace core {

inline const QString kReportTitle = QStringLiteral("Разница в датах...");

// A count in the form of a positive number: the sign position (one blank)
// then the digits, no group separators.
QString dayCountText(std::int64_t days);

// How far the selected date lies from today. `selected` has already been
// completed (an empty date stands for today).
QString sinceTodayText(Date selected, Date today);

// The span between the last two clicks, the latest first.
QString betweenText(Date lastClick, Date prevClick);

// Completes a span whose end is the empty date: the end becomes today.
void completeSpan(Date &end, Date today);

} // namespace core
