// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/linux/LocalPrograms.h"

#include "platform/linux/LaunchPlan.h"
#include "platform/PlatformError.h"
#include "platform/store/StoreText.h"

#include <QFileInfo>
#include <QProcess>

namespace platform {

QString LocalFiles::findFile(const QString &path)
{
    const QFileInfo info(localPath(core::untilNul(path)));
    return info.isFile() ? info.fileName() : QString();
}

void DetachedLauncher::launch(const QString &command, int)
{
    // Only the program the text names ever starts, without a shell, so
    // nothing in the store's text is interpreted as shell syntax.
    const auto plan = planLaunch(command, localProgramFiles());
    if (!plan)
        throw PlatformError("the text names no program that can start");
    if (!QProcess::startDetached(plan->program, plan->arguments))
        throw PlatformError("the program could not be started");
}

QString localPath(const QString &storePath)
{
    QString path = storePath;
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

} // namespace platform
