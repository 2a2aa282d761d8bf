// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDate>
#include <QMetaType>
#include <QString>

#include <compare>
#include <cstdint>

namespace core {

// Julian day number of 30 December 1899.
inline constexpr std::int64_t kJulianDayOfDateZero = 2415019;

// A calendar day as a count of days since 30 December 1899 (the value 0,
// which also serves as the empty date). Only whole days are ever held.
class Date {
public:
    constexpr Date() = default;
    constexpr explicit Date(double serial) : serial_(serial) { }

    static Date fromQDate(QDate date);
    static Date fromYmd(int year, int month, int day) { return fromQDate(QDate(year, month, day)); }

    QDate toQDate() const;
    constexpr double serial() const { return serial_; }
    // The day as a whole number, a key that no rounding can split.
    constexpr std::int64_t julianDay() const { return static_cast<std::int64_t>(serial_) + kJulianDayOfDateZero; }
    static constexpr Date fromJulianDay(std::int64_t day)
    {
        return Date(static_cast<double>(day - kJulianDayOfDateZero));
    }
    constexpr bool isEmpty() const { return serial_ == 0.0; }

    // The one text form of a date in the program: dd.MM.yyyy.
    QString text() const;

    // Whole days from `other` to this date.
    constexpr std::int64_t daysSince(Date other) const { return static_cast<std::int64_t>(serial_ - other.serial_); }
    constexpr Date addDays(std::int64_t days) const { return Date(serial_ + static_cast<double>(days)); }

    friend constexpr bool operator==(Date, Date) = default;
    friend constexpr auto operator<=>(Date a, Date b) { return a.serial_ <=> b.serial_; }

    static Date earliest(); // 1 January 1753
    static Date latest();   // 31 December 9999

private:
    double serial_ = 0.0;
};

} // namespace core

Q_DECLARE_METATYPE(core::Date)
