// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include "core/Date.h"
#include "core/MonthGrid.h"

#include <QString>

// The Russian names the calendar shows and says, whatever the locale.
namespace core {

// "Декабрь 2026": a month block's title.
QString monthTitle(core::YearMonth month);
// "Пн" .. "Вс": the weekday row; 0 is Monday.
QString weekdayShort(int weekday);
// "понедельник" .. "воскресенье".
QString weekdayLong(int weekday);
// "вторник, 22 декабря 2026 г.": a day as a person says it.
QString spokenDate(core::Date date);

} // namespace core
