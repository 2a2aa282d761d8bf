// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace platform {

// Window style of a started program: shown normally and given the focus.
inline constexpr int kWindowNormalFocus = 1;

class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts the command and returns without waiting; throws PlatformError
    // when it cannot be started.
    virtual void launch(const QString &command, int windowStyle) = 0;
};

} // namespace platform
