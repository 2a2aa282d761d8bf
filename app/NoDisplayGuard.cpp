// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "app/NoDisplayGuard.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Set by the guard's constructor; handler() passes on what it does not drop or end on, and the
// destructor reinstalls it.
QtMessageHandler previous = nullptr;

void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The platform plugins' complaints on the way are noise next to the
    // one message below.
    if (type != QtFatalMsg && context.category && std::strncmp(context.category, "qt.qpa", 6) == 0)
        return;
    if (type == QtFatalMsg) {
        const QByteArray x11 = qgetenv("DISPLAY"), wayland = qgetenv("WAYLAND_DISPLAY");
        // An empty variable counts as unset. With both set, DISPLAY is the one named: ":0" and
        // "wayland-0" give "cannot connect to :0".
        if (x11.isEmpty() && wayland.isEmpty())
            std::fputs("Tarvelia: no display found: neither DISPLAY nor WAYLAND_DISPLAY is set.\n", stderr);
        else
            std::fprintf(stderr, "Tarvelia: no display found: cannot connect to %s.\n",
                         (x11.isEmpty() ? wayland : x11).constData());
        // Returning would let Qt abort after the fatal message; _Exit ends at once with status 1,
        // running no destructors or atexit handlers.
        std::_Exit(1);
    }
    if (previous)
        previous(type, context, message);
}

} // namespace

NoDisplayGuard::NoDisplayGuard() { previous = qInstallMessageHandler(handler); }

NoDisplayGuard::~NoDisplayGuard() { qInstallMessageHandler(previous); }
