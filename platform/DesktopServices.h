// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/Services.h"

#include <memory>

namespace platform {

// The real services of the system the program runs on, owned together.
class DesktopServices {
public:
    virtual ~DesktopServices() = default;
    virtual Services &services() = 0;
};

// The real services of the system the build is for: each backend (linux/,
// win32/) defines it, and the build links the one of its system.
std::unique_ptr<DesktopServices> makeDesktopServices();

} // namespace platform
