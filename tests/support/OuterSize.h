// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QSize>
#include <QWidget>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

namespace tests {

// A window's outer size with its frame, as the system has it: on Windows
// the window rectangle itself (Qt's frame margins miss the side and bottom
// borders under Wine), elsewhere Qt's frame geometry.
inline QSize outerSize(const QWidget &window)
{
#ifdef Q_OS_WIN
    RECT outer{};
    if (window.internalWinId() && GetWindowRect(reinterpret_cast<HWND>(window.internalWinId()), &outer))
        return QSize(outer.right - outer.left, outer.bottom - outer.top) / window.devicePixelRatio();
#endif
    return window.frameGeometry().size();
}

} // namespace tests
