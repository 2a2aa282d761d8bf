// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/Desktop.h"

namespace platform {

bool desktopReportsMinimize() { return true; }

// Windows hands the keyboard from one popup to the next directly.
bool keyboardGapsBetweenPopups() { return false; }

// Qt draws into a bitmap of the program's own there.
PixelsOverTheConnection::PixelsOverTheConnection() = default;
PixelsOverTheConnection::~PixelsOverTheConnection() = default;

// A Windows session always has its desktop; a program started without one
// (by a service) is told so.
QByteArray noDisplayReason() { return QByteArrayLiteral("no interactive desktop"); }

} // namespace platform
