// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>

// What the program asks of the desktop as a whole rather than of one of its
// windows (platform/WindowFrame.h). One backend per system (linux/, win32/).
namespace platform {

// Whether the desktop tells the program when it minimizes one of the
// program's windows. A Wayland compositor never does (and its title bar may
// offer minimize on any window); X11 window managers and Windows do.
bool desktopReportsMinimize();

// Whether the desktop may leave the keyboard on no window of the program
// for a moment while one popup menu gives way to the next: a Wayland
// compositor takes the keyboard from the popup that goes and gives it to
// the next one once it is mapped, and Qt takes the moment between for the
// program losing the keyboard. Elsewhere (X11, Windows) a program that
// loses the keyboard has lost it to another.
bool keyboardGapsBetweenPopups();

// While it lives (around the construction of the application object), the
// toolkit's X11 start sends the windows' pixels to the X server over the
// connection rather than through shared memory: through shared memory each
// repaint first waits for the server to have read the last one, a round
// trip on every key, and the windows are small. A choice the user made
// (QT_XCB_NO_MITSHM set) stands, and the programs the application starts
// later get the toolkit's default.
class PixelsOverTheConnection {
public:
    PixelsOverTheConnection();
    ~PixelsOverTheConnection();
    PixelsOverTheConnection(const PixelsOverTheConnection &) = delete;
    PixelsOverTheConnection &operator=(const PixelsOverTheConnection &) = delete;

private:
    bool chosen_ = false;
};

// Why the toolkit found no display to show windows on, for the one line a
// start without one prints: the display it could not reach, or that none
// is named. Safe to call from a message handler before the application
// object exists.
QByteArray noDisplayReason();

} // namespace platform
