// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "app/NoDisplayGuard.h"
#include "platform/Desktop.h"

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
        std::fprintf(stderr, "Tarvelia: no display found: %s.\n", platform::noDisplayReason().constData());
        std::_Exit(1);
    }
    if (previous)
        previous(type, context, message);
}

} // namespace

NoDisplayGuard::NoDisplayGuard() { previous = qInstallMessageHandler(handler); }

NoDisplayGuard::~NoDisplayGuard() { qInstallMessageHandler(previous); }
