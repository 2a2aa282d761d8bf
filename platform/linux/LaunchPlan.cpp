// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/linux/LaunchPlan.h"

#include "platform/linux/LocalPrograms.h"
#include "platform/store/StoreText.h"
#include "platform/store/StoredCommand.h"

namespace platform {

namespace {

// Turns a stored command text into a program and arguments ready to start. planLaunch reads the
// text and has ProgramFiles find the program; exactLaunch takes that plan and converts each word
// to bytes, giving up the whole launch when one does not convert.
std::optional<LaunchPlan> startable(const QString &path, QStringList arguments, const ProgramFiles &files)
{
    if (path.isEmpty())
        return std::nullopt;
    // Separators are converted before the lookup: "tools\run" becomes "tools/run", which holds a
    // slash and so is not sought on PATH.
    const QString program = files.executable(localPath(path));
    if (program.isEmpty())
        return std::nullopt;
    return LaunchPlan{program, std::move(arguments)};
}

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
        // exec takes C strings, so an argument holding a NUL would arrive cut short.
        if (!bytes || bytes->contains('\0'))
            return std::nullopt;
        exact.arguments << *bytes;
    }
    return exact;
}

std::optional<LaunchPlan> planLaunch(const QString &command, const ProgramFiles &files)
{
    const auto read = readStoredCommand(command);
    if (!read)
        return std::nullopt;
    return startable(read->program, read->arguments, files);
}

} // namespace platform
