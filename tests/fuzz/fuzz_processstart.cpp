// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

// Fuzz target: the Windows process start planned from any wide text (the
// input's bytes after the first, as UTF-16 code units, lone surrogates and
// all), over a file system the first byte picks: no file, every path a
// file, or the paths without blanks.
//
// Whatever the text: the command line is the application quoted, then its
// arguments; the file system is asked about the whole text alone, never a
// blank-separated prefix of it; and without quotes or a switch the
// application is the whole text.
#include "platform/store/StoreText.h"
#include "platform/win32/ProcessStart.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    QString command;
    for (std::size_t i = 1; i + 1 < size; i += 2)
        command += QChar(char16_t(data[i] | data[i + 1] << 8));
    const int files = data[0] % 3;
    QStringList asked;
    const auto isFile = [files, &asked](const QString &path) {
        asked << path;
        return files == 1 || (files == 2 && !path.contains(u' '));
    };
    const QString text = platform::untilNul(command).trimmed();
    const auto start = platform::win32::planProcessStart(command, isFile);

    if (asked.size() > 1 || (asked.size() == 1 && asked.front() != text))
        __builtin_trap(); // the file system asked about another path than the text
    if (!start) {
        if (!text.isEmpty() && !text.contains(u'"'))
            __builtin_trap(); // a text without quotes always names a program
        return 0;
    }
    const QString &application = start->application;
    const QString quoted = u'"' + application + u'"';
    if (application.isEmpty() || application.contains(u'"') || application.contains(QChar(u'\0'))
        || !start->commandLine.startsWith(quoted) || start->commandLine.contains(QChar(u'\0')))
        __builtin_trap(); // Windows would read another program from the command line
    const QString arguments = start->commandLine.mid(quoted.size());
    if (!arguments.isEmpty() && (!arguments.startsWith(u' ') || arguments.size() == 1 || arguments[1].isSpace()))
        __builtin_trap(); // arguments glued to the name, or only blanks
    if (text.startsWith(u'"'))
        return 0;
    // Unquoted: the whole text, unless it names no file and a switch
    // follows its first space.
    const qsizetype space = text.indexOf(u' ');
    const QString after = text.mid(space + 1).trimmed();
    const bool cut = space > 0 && !isFile(text) && (after.startsWith(u'/') || after.startsWith(u'-'));
    if (application != (cut ? text.first(space) : text))
        __builtin_trap(); // a blank-separated prefix started, or a switch taken as the name
    return 0;
}
