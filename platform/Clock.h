// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include "core/Date.h"

namespace platform {

// "Today" comes from here only, so tests can fix it.
class Clock {
public:
    virtual ~Clock() = default;
    // Today's local date, a whole day.
    virtual core::Date today() const = 0;
};

} // namespace platform
