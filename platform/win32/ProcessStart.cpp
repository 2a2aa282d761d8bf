// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/win32/ProcessStart.h"

#include "platform/store/StoredCommand.h"

namespace platform::win32 {

namespace {

// Windows drops blanks and dots that end a name, so such a path would
// start another file than the one it names.
bool endsAsNoWindowsName(const QString &path)
{
    return path.endsWith(u' ') || path.endsWith(u'.') || path.endsWith(u'\t');
}

} // namespace

std::optional<ProcessStart> planProcessStart(const QString &command)
{
    const auto read = readStoredCommand(command);
    // A quote cannot be part of a Windows file name, nor be quoted.
    if (!read || read->program.contains(u'"') || endsAsNoWindowsName(read->program))
        return std::nullopt;
    return ProcessStart{read->program, u'"' + read->program + u'"' + read->rest};
}

} // namespace platform::win32
