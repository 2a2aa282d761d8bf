// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/Desktop.h"

#include <QGuiApplication>

namespace platform {

// Tells a Wayland session from others by Qt's platform name, and sets and reports on environment
// variables that concern the display connection.
bool desktopReportsMinimize() { return !QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

bool keyboardGapsBetweenPopups() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

namespace {
constexpr char kNoSharedMemory[] = "QT_XCB_NO_MITSHM";
} // namespace

// A variable already in the environment, even an empty one, is left as it is; chosen_ records
// this, so the destructor removes only what was set here.
PixelsOverTheConnection::PixelsOverTheConnection() : chosen_(!qEnvironmentVariableIsSet(kNoSharedMemory))
{
    if (chosen_)
        qputenv(kNoSharedMemory, "1");
}

PixelsOverTheConnection::~PixelsOverTheConnection()
{
    if (chosen_)
        qunsetenv(kNoSharedMemory);
}

QByteArray noDisplayReason()
{
    const QByteArray x11 = qgetenv("DISPLAY"), wayland = qgetenv("WAYLAND_DISPLAY");
    // A variable set to nothing counts as unset.
    if (x11.isEmpty() && wayland.isEmpty())
        return QByteArrayLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set");
    return QByteArrayLiteral("cannot connect to ") + (x11.isEmpty() ? wayland : x11);
}

} // namespace platform
