// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "core/Reports.h"

#include <cstdlib>

namespace core {

QString dayCountText(std::int64_t days) { return u' ' + QString::number(days); }

QString sinceTodayText(Date selected, Date today)
{
    if (selected == today)
        // The first letter is a Latin C: the sentence is fixed to the character.
        return QStringLiteral("Cегодня ... ") + selected.text();
    if (today.daysSince(selected) > 0)
        return QStringLiteral("От выбранной даты ") + selected.text() + QStringLiteral(" до сегодня прошло... ")
            + dayCountText(today.daysSince(selected)) + QStringLiteral(" дней.");
    return QStringLiteral("До выбранной даты ") + selected.text() + QStringLiteral(" осталось... ")
        + dayCountText(selected.daysSince(today)) + QStringLiteral(" дней.");
}

QString betweenText(Date lastClick, Date prevClick)
{
    // Equal dates read as the same sentence with a count of 0, rather than
    // an empty box.
    return QStringLiteral("От ... ") + lastClick.text() + QStringLiteral("...до ... ") + prevClick.text()
        + QStringLiteral(" ... ") + dayCountText(std::llabs(lastClick.daysSince(prevClick))) + QStringLiteral(" дней.");
}

void completeSpan(Date &end, Date today)
{
    if (end.isEmpty())
        end = today;
}

} // namespace core
