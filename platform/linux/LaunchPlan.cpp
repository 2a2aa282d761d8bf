// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/linux/LaunchPlan.h"

#include "platform/linux/LocalPrograms.h"
#include "platform/store/StoreText.h"
#include "platform/store/StoredCommand.h"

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

// Only the blanks of a command line are trimmed: a no-break or other
// Unicode space belongs to the name, or a name ending in one would start
// the program without it.
bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f'; }

} // namespace

std::optional<ExactLaunch> exactLaunch(const QString &command, const ProgramFiles &files)
{
    const auto plan = planLaunch(command, files);
    if (!plan)
        return std::nullopt;
    ExactLaunch exact;
    const std::optional<QByteArray> program = exactNarrow(plan->program);
    if (!program)
        return std::nullopt;
    exact.program = *program;
    for (const QString &argument : plan->arguments) {
        const std::optional<QByteArray> bytes = exactNarrow(argument);
        if (!bytes || bytes->contains('\0'))
            return std::nullopt;
        exact.arguments << *bytes;
    }
    return exact;
}

std::optional<LaunchPlan> planLaunch(const QString &command, const ProgramFiles &files)
{
    const CommandSyntax syntax{
        isBlank,
        [](const QString &rest) {
            const QStringList arguments = QProcess::splitCommand(rest);
            return !arguments.isEmpty() && arguments.front().startsWith(u'-');
        },
        [&files](const QString &path) { return files.isFile(localPath(path)); },
    };
    const auto read = readStoredCommand(command, syntax);
    if (!read)
        return std::nullopt;
    return startable(read->program, QProcess::splitCommand(read->rest), files);
}

} // namespace platform
