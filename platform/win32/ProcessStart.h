// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace platform::win32 {

// How a process is started: the program is handed over as the application
// name, and the command line names it again, quoted.
struct ProcessStart {
    QString application;
    QString commandLine;
    friend bool operator==(const ProcessStart &, const ProcessStart &) = default;
};

// The program a command text from the store names, read so that it can only
// ever start that program. Given no application name, the system would try
// each blank-separated prefix of an unquoted path in turn, so that
// "C:\sys tools\msinfo tool.exe" starts C:\sys.exe where one exists. The
// text is read as a C string (it ends at its first NUL):
//  - "quoted path" rest: the quoted path, the rest as its arguments;
//  - a text naming an existing file as a whole: that file, no arguments;
//  - path /option or path -option: the first word, the rest as arguments;
//  - anything else: the whole text as one path.
// None when the text names no program at all.
std::optional<ProcessStart> planProcessStart(const QString &command,
                                             const std::function<bool(const QString &path)> &isFile);

} // namespace platform::win32
