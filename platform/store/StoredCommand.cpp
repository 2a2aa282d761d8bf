// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/store/StoredCommand.h"

#include "platform/store/StoreText.h"

namespace platform {

namespace {

// Splits a stored command text into a program and the rest after it: the text is cut at its first
// NUL and trimmed by the caller's idea of a blank, then the quoted, whole-file and switch readings
// are tried in that order.
QString trimmed(const QString &text, bool (*isBlank)(QChar))
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

} // namespace

std::optional<StoredCommand> readStoredCommand(const QString &command, const CommandSyntax &syntax)
{
    const QString text = trimmed(untilNul(command), syntax.isBlank);
    if (text.isEmpty())
        return std::nullopt;

    if (text.startsWith(u'"')) {
        const qsizetype close = text.indexOf(u'"', 1);
        if (close < 0)
            return std::nullopt;
        const QString rest = text.mid(close + 1);
        if (!rest.isEmpty() && !syntax.isBlank(rest.front()))
            return std::nullopt; // "a"b: no reading names one program
        return StoredCommand{text.mid(1, close - 1), rest};
    }

    // Asked before the split, so an existing file named "a -b" stays whole.
    if (syntax.isFile(text))
        return StoredCommand{text, {}};

    // With tool.exe /a the space at index 8 gives the program tool.exe and the rest /a.
    const qsizetype space = text.indexOf(u' ');
    if (space > 0) {
        const QString rest = text.mid(space + 1);
        if (syntax.startsWithSwitch(rest))
            return StoredCommand{text.first(space), rest};
    }
    return StoredCommand{text, {}};
}

} // namespace platform
