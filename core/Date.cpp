// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "core/Date.h"

namespace core {

Date Date::fromQDate(QDate date) { return fromJulianDay(date.toJulianDay()); }

QDate Date::toQDate() const { return QDate::fromJulianDay(julianDay()); }

QString Date::text() const
{
    const QDate date = toQDate();
    // Built by hand rather than through QDate::toString so that neither the
    // locale nor the calendar system can change the digits.
    return QStringLiteral("%1.%2.%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

Date Date::earliest() { return fromYmd(1753, 1, 1); }
Date Date::latest() { return fromYmd(9999, 12, 31); }

} // namespace core
