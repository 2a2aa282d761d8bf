// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QMargins>
#include <QObject>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>

class QWindow;

// The frame a desktop draws around a top-level window, as that desktop
// tells it (X11 window managers by a property, Wayland compositors through
// Qt's own decorations, Windows by its window rectangles), and the bounds
// it sets on the window's size. One backend per system (linux/, win32/).
namespace platform {

// The frame around the client area of `window`, in device pixels: none
// until the window (null before it exists) is created and framed. No value
// where a compositor draws a frame it never tells (server-side decorations
// on Wayland).
std::optional<QMargins> windowFrame(const QWindow *window);

// Calls `changed`, from the event loop, whenever the desktop publishes a new
// frame for `window` that comes with no event of the window's own (an X11
// window manager sets its property after the window's last configure). No
// watch (null) where the desktop has no such cue; the watch ends with the
// returned object. `window` must have its native window.
std::unique_ptr<QObject> watchWindowFrame(const QWindow &window, std::function<void()> changed);

// Lets `window` take whatever size its program sets, however large for the
// screen: Windows otherwise keeps a window within the screen and its frame
// (its default maximum tracking size). Nothing to lift elsewhere (null);
// the lift ends with the returned object. `window` must have its native
// window.
std::unique_ptr<QObject> allowAnySize(const QWindow &window);

// Asks the desktop to make the client area of `window` exactly `device`
// pixels, which a toolkit that sets whole logical sizes cannot always do at
// 1.25, 1.5 or 2 device pixels to one (nor where it tells the window
// manager to size the window in steps of two). Call it after the toolkit's
// own resize. Whether it asked (false where the desktop sizes windows in
// logical pixels only, as on Wayland); the window's size follows from the
// desktop's answer. `window` must have its native window.
bool resizeClient(QWindow &window, QSize device);

} // namespace platform
