// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/WindowFrame.h"

#include <QWindow>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace platform {

std::optional<QMargins> windowFrame(const QWindow *window)
{
    // Windows' own rectangles: Qt's frame margins can differ from them
    // (under Wine they miss the side and bottom borders), and the outer
    // size that counts is Windows'.
    if (!window || !window->handle())
        return QMargins();
    const auto hwnd = reinterpret_cast<HWND>(window->winId());
    RECT outer{}, client{};
    POINT corner{0, 0};
    if (!GetWindowRect(hwnd, &outer) || !GetClientRect(hwnd, &client) || !ClientToScreen(hwnd, &corner))
        return window->frameMargins() * window->devicePixelRatio();
    return QMargins(int(corner.x - outer.left), int(corner.y - outer.top), int(outer.right - corner.x - client.right),
                    int(outer.bottom - corner.y - client.bottom));
}

std::unique_ptr<QObject> watchWindowFrame(const QWindow &, std::function<void()>)
{
    // Windows reports a new frame with the window's own events.
    return nullptr;
}

} // namespace platform
