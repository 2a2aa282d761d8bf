// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/win32/ProcessStart.h"

#include "platform/store/StoredCommand.h"

namespace platform::win32 {

namespace {

// Turns a stored command into the application name and command line of one process:
// planProcessStart() supplies the Windows rules for blanks and switches, readStoredCommand() does
// the split, and start() refuses or quotes the result.
std::optional<ProcessStart> start(const QString &program, const QString &arguments)
{
    // A quote cannot be part of a Windows file name, nor be quoted.
    if (program.isEmpty() || program.contains(u'"'))
        return std::nullopt;
    QString line = u'"' + program + u'"';
    if (!arguments.isEmpty())
        line += u' ' + arguments;
    return ProcessStart{program, line};
}

} // namespace

std::optional<ProcessStart> planProcessStart(const QString &command,
                                             const std::function<bool(const QString &path)> &isFile)
{
    const CommandSyntax syntax{
        [](QChar c) { return c.isSpace(); },
        [](const QString &rest) {
            const QString switches = rest.trimmed();
            return switches.startsWith(u'/') || switches.startsWith(u'-');
        },
        isFile,
    };
    const auto read = readStoredCommand(command, syntax);
    if (!read)
        return std::nullopt;
    // After a closing quote the rest still has its leading blank; trimmed, it is joined by exactly
    // one space.
    return start(read->program, read->rest.trimmed());
}

} // namespace platform::win32
