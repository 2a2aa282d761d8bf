// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "core/CalendarNames.h"

#include <QLocale>

namespace core {

namespace {

const QLocale &russian()
{
    static const QLocale locale(QLocale::Russian, QLocale::Russia);
    return locale;
}

QString capitalised(QString text)
{
    // Indexing the first character needs a non-empty string.
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

QString monthTitle(core::YearMonth month)
{
    // The standalone form is the nominative that a title needs, unlike the genitive in
    // spokenDate().
    return capitalised(russian().standaloneMonthName(month.month, QLocale::LongFormat)) + u' '
        + QString::number(month.year);
}

QString weekdayShort(int weekday)
{
    // Qt numbers weekdays from 1 for Monday, so 0 here becomes 1 and 6 becomes 7.
    return capitalised(russian().standaloneDayName(weekday + 1, QLocale::ShortFormat));
}

QString weekdayLong(int weekday) { return russian().standaloneDayName(weekday + 1, QLocale::LongFormat); }

QString spokenDate(core::Date date)
{
    // dayOfWeek() runs from 1 to 7 and weekdayLong() adds the 1 back: 22 December 2026, a Tuesday,
    // goes 2, 1, 2.
    const QDate day = date.toQDate();
    // The month in the genitive ("22 декабря"), as a date is said.
    return weekdayLong(day.dayOfWeek() - 1) + QStringLiteral(", ") + QString::number(day.day()) + u' '
        + russian().monthName(day.month(), QLocale::LongFormat) + u' ' + QString::number(day.year())
        + QStringLiteral(" г.");
}

} // namespace core
