// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/linux/OpenerShell.h"

#include "platform/PlatformError.h"
#include "platform/linux/DetachedProcess.h"
#include "platform/linux/LocalPrograms.h"

#include <QFile>
#include <QUrl>

namespace platform {

void OpenerShell::open(QWidget *, const QString &, const QString &target, const QString &, const QString &, int)
{
    // The opener has no verbs, owners or show commands. Qt's own route to
    // it prints a warning of its own when there is no opener; this one is
    // as quiet as the program. The address goes as one argument, encoded
    // as a URL, with no shell between.
    const QString opener = findOnPath(QStringLiteral("xdg-open"), searchPath_);
    if (opener.isEmpty())
        return;
    try {
        startDetached(QFile::encodeName(opener), {QUrl(target, QUrl::TolerantMode).toEncoded()});
    } catch (const PlatformError &) {
        // Not examined, as on Windows: a link that cannot be followed does nothing.
    }
}

} // namespace platform
