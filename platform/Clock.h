#pragma once

#include "Date.h"

namespace platform {

// "Today" comes from here only, so tests can fix it.
class Clock {
public:
    virtual ~Clock() = default;
    // Today's local date, a whole day.
    virtual core::Date today() const = 0;
};

} // namespace platform
