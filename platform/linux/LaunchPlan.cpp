// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/linux/LaunchPlan.h"

#include "platform/linux/LocalPrograms.h"
#include "platform/store/StoreText.h"

#include <QProcess>

namespace platform {

namespace {

std::optional<LaunchPlan> startable(const QString &path, QStringList arguments, const ProgramFiles &files)
{
    if (path.isEmpty())
        return std::nullopt;
    const QString program = files.executable(localPath(path));
    if (program.isEmpty())
        return std::nullopt;
    return LaunchPlan{program, std::move(arguments)};
}

} // namespace

std::optional<LaunchPlan> planLaunch(const QString &command, const ProgramFiles &files)
{
    const QString text = core::untilNul(command).trimmed();
    if (text.isEmpty())
        return std::nullopt;

    if (text.startsWith(u'"')) {
        const qsizetype close = text.indexOf(u'"', 1);
        if (close < 0)
            return std::nullopt;
        const QString rest = text.mid(close + 1);
        if (!rest.isEmpty() && !rest.front().isSpace())
            return std::nullopt; // "a"b: no reading names one program
        return startable(text.mid(1, close - 1), QProcess::splitCommand(rest), files);
    }

    if (files.isFile(localPath(text)))
        return startable(text, {}, files);

    const qsizetype blank = text.indexOf(u' ');
    if (blank > 0) {
        const QStringList arguments = QProcess::splitCommand(text.mid(blank + 1));
        if (!arguments.isEmpty() && arguments.front().startsWith(u'-'))
            return startable(text.first(blank), arguments, files);
    }
    return startable(text, {}, files);
}

} // namespace platform
