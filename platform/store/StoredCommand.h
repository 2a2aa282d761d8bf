// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace platform {

// A command text kept in the store, read by one rule on every system:
//  - the text ends at its first NUL, and the blanks (spaces and tabs)
//    around it are not part of it;
//  - beginning with a double quote, the program is the text up to the
//    closing quote, and what follows are its arguments, split as Windows
//    splits a command line;
//  - otherwise the whole text, blanks and all, is the program's path, and
//    there are no arguments.
// So a text never starts a program named by a part of it: a missing
// "C:\my -tools\tool.exe" starts neither "C:\my" nor "C:\my.exe".
struct StoredCommand {
    QString program;
    QString rest;          // what follows the closing quote, as it stands
    QStringList arguments; // `rest` split into arguments
};

// None when the text names no program: nothing but blanks, a quote that is
// never closed or holds nothing, or a closing quote glued to more text ("a"b).
std::optional<StoredCommand> readStoredCommand(const QString &command);

// The arguments of a Windows command line that follow the program's name:
// separated by spaces and tabs outside quotes; quotes group and vanish; a
// backslash is itself except in a run before a quote, where each pair is
// one backslash and an odd one makes the quote a letter; inside quotes, a
// doubled quote is a quote letter and ends the quoted part.
QStringList splitCommandLineArguments(QStringView line);

} // namespace platform
