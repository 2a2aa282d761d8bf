// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/store/StoredCommand.h"

#include "platform/store/StoreText.h"

namespace platform {

namespace {

// The blanks of a Windows command line.
bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

QStringView trimmedOfBlanks(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

} // namespace

// Blanks separate arguments only outside quotes, and backslashes are special only before a quote.
// A quote left open runs to the end of the line.
QStringList splitCommandLineArguments(QStringView line)
{
    QStringList arguments;
    QString current;
    bool started = false; // "" is an argument, though an empty one
    bool quoted = false;
    for (qsizetype at = 0; at < line.size();) {
        const QChar c = line[at];
        if (c == u'\\') {
            qsizetype run = 0;
            while (at + run < line.size() && line[at + run] == u'\\')
                ++run;
            const bool beforeQuote = at + run < line.size() && line[at + run] == u'"';
            // Before a quote each pair gives one backslash, and an odd one left over makes the
            // quote literal: three and a quote give \". After an even run the quote stays for the
            // next turn, which opens or closes with it.
            current += QString(beforeQuote ? run / 2 : run, u'\\');
            at += run;
            started = true;
            if (beforeQuote && run % 2 == 1) {
                current += u'"';
                ++at;
            }
            continue;
        }
        if (c == u'"') {
            started = true;
            // A doubled quote inside quotes gives one quote and also ends the quoted part: "a"" b
            // splits into a" and b.
            if (quoted && at + 1 < line.size() && line[at + 1] == u'"') {
                current += u'"';
                quoted = false;
                at += 2;
            } else {
                quoted = !quoted;
                ++at;
            }
            continue;
        }
        if (isBlank(c) && !quoted) {
            if (started)
                arguments << current;
            current.clear();
            started = false;
            ++at;
            continue;
        }
        current += c;
        started = true;
        ++at;
    }
    // The last argument may have no blank after it to store it.
    if (started)
        arguments << current;
    return arguments;
}

// Unquoted text is taken whole, blanks included, with no arguments split off.
std::optional<StoredCommand> readStoredCommand(const QString &command)
{
    // `text` is a view into `whole`, which must outlive it.
    const QString whole = untilNul(command);
    const QStringView text = trimmedOfBlanks(whole);
    if (text.isEmpty())
        return std::nullopt;
    if (!text.startsWith(u'"'))
        return StoredCommand{text.toString(), {}, {}};
    // Backslashes escape nothing here: "C:\a\" -x ends its quoted part at C:\a\.
    const qsizetype close = text.indexOf(u'"', 1);
    if (close <= 1)
        return std::nullopt; // never closed, or "" naming nothing
    const QStringView rest = text.sliced(close + 1);
    if (!rest.isEmpty() && !isBlank(rest.front()))
        return std::nullopt; // "a"b: no reading names one program
    // The rest keeps its leading blank: "a b" -x gives a b, then " -x" and the single argument -x.
    return StoredCommand{text.sliced(1, close - 1).toString(), rest.toString(), splitCommandLineArguments(rest)};
}

} // namespace platform
