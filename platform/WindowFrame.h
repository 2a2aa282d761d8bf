// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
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

// Where the client area of `window` has its top-left corner on the desktop,
// in device pixels: a toolkit that places windows in whole logical pixels
// rounds a place the user chose at 1.25, 1.5 or 2 device pixels to one. No
// value where the desktop does not tell programs where their windows stand
// (Wayland) or before the window is created.
std::optional<QPoint> clientPlace(const QWindow &window);

// Asks the desktop to make the client area of `window` exactly `device`
// pixels, which a toolkit that sets whole logical sizes cannot always do at
// 1.25, 1.5 or 2 device pixels to one (nor where it tells the window
// manager to size the window in steps of two), with its top-left corner at
// `place` (device pixels) where one is given, else where it stands to the
// device pixel. Call it in place of the toolkit's own resize, whose place
// goes through logical pixels. Whether it asked (false where the desktop
// sizes windows in logical pixels only, as on Wayland: the toolkit's resize
// is then the way); the window's size follows from the desktop's answer.
// `window` must have its native window.
bool resizeClient(QWindow &window, QSize device, std::optional<QPoint> place = std::nullopt);

} // namespace platform
