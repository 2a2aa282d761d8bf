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

// Only the blanks of a command line are trimmed: a no-break or other
// Unicode space belongs to the name, or a name ending in one would start
// the program without it.
bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f'; }

QString blankTrimmed(const QString &text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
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
        if (!bytes || bytes->contains('\0'))
            return std::nullopt;
        exact.arguments << *bytes;
    }
    return exact;
}

std::optional<LaunchPlan> planLaunch(const QString &command, const ProgramFiles &files)
{
    const QString text = blankTrimmed(untilNul(command));
    if (text.isEmpty())
        return std::nullopt;

    if (text.startsWith(u'"')) {
        const qsizetype close = text.indexOf(u'"', 1);
        if (close < 0)
            return std::nullopt;
        const QString rest = text.mid(close + 1);
        if (!rest.isEmpty() && !isBlank(rest.front()))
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
