// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <optional>

namespace platform::win32 {

// How a process is started: the program is handed over as the application
// name, and the command line names it again, quoted.
struct ProcessStart {
    QString application;
    QString commandLine;
    friend bool operator==(const ProcessStart &, const ProcessStart &) = default;
};

// The program a command text from the store names, by the rule of
// StoredCommand.h, as the process start takes it: the application name is
// the program's path, so the system never tries the blank-separated
// prefixes of an unquoted path (given none, it would start C:\sys.exe for
// a missing "C:\sys tools\msinfo tool.exe"), and the command line names it
// again, quoted, followed by the arguments as they stand in the text. None
// when the text names no program, or one that cannot be a Windows file
// name as written (a quote in it, a blank or dot at its end).
std::optional<ProcessStart> planProcessStart(const QString &command);

} // namespace platform::win32
