// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

// Fuzz target: the Windows process start planned from any wide text (the
// input's bytes as UTF-16 code units, lone surrogates and all).
//
// Whatever the text: the command line is the application quoted, then what
// followed the closing quote; the application holds no quote and no NUL and
// ends in no blank or dot, so Windows reads it back from the command line
// as the very name it was given; and an unquoted text is its application
// whole.
#include "platform/store/StoreText.h"
#include "platform/win32/ProcessStart.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QString command;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        command += QChar(char16_t(data[i] | data[i + 1] << 8));
    QString text = platform::untilNul(command);
    while (text.startsWith(u' ') || text.startsWith(u'\t'))
        text.remove(0, 1);
    while (text.endsWith(u' ') || text.endsWith(u'\t'))
        text.chop(1);
    const auto start = platform::win32::planProcessStart(command);
    if (!start) {
        if (!text.isEmpty() && !text.contains(u'"') && !text.endsWith(u'.'))
            __builtin_trap(); // a text without quotes names a program
        return 0;
    }
    const QString &application = start->application;
    const QString quoted = u'"' + application + u'"';
    if (application.isEmpty() || application.contains(u'"') || application.contains(QChar(u'\0'))
        || application.endsWith(u' ') || application.endsWith(u'.') || !start->commandLine.startsWith(quoted)
        || start->commandLine.contains(QChar(u'\0')))
        __builtin_trap(); // Windows would read another program from the command line
    const QString arguments = start->commandLine.mid(quoted.size());
    if (!arguments.isEmpty() && arguments[0] != u' ' && arguments[0] != u'\t')
        __builtin_trap(); // arguments glued to the name
    if (!text.startsWith(u'"') && (application != text || !arguments.isEmpty()))
        __builtin_trap(); // an unquoted text cut into a program and arguments
    return 0;
}
