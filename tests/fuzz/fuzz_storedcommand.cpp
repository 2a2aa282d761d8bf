// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

// Fuzz target: a stored command line (the input's bytes after the first,
// the store's narrow text, which wide text must carry back exactly) read by
// the Linux launch plan and the Windows process start.
//
// Whatever the text: both systems read the same program from it; unquoted,
// that is the whole text between its blanks, with no arguments; quoted, the
// text inside the quotes, and arguments without quotes or backslashes are
// the words between blanks; Windows is given the text after the quote as it
// stands.
#include "platform/linux/LaunchPlan.h"
#include "platform/linux/LocalPrograms.h"
#include "platform/store/StoreText.h"
#include "platform/win32/ProcessStart.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// The text between its spaces and tabs, found another way than the program
// finds it (a pattern would refuse a lone surrogate).
QString between(const QString &text)
{
    const std::u16string_view blanks = u" \t";
    const std::u16string_view units(QStringView(text).utf16(), std::size_t(text.size()));
    const std::size_t first = units.find_first_not_of(blanks);
    if (first == std::u16string_view::npos)
        return {};
    return text.sliced(qsizetype(first), qsizetype(units.find_last_not_of(blanks) - first + 1));
}

// Words between runs of spaces and tabs.
QStringList words(const QString &text)
{
    QStringList found;
    QString word;
    for (const QChar c : text) {
        if (c == u' ' || c == u'\t') {
            if (!word.isEmpty())
                found << word;
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.isEmpty())
        found << word;
    return found;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const QString command = platform::wide(bytes);
    if (platform::narrow(command) != bytes || platform::exactNarrow(command) != bytes)
        __builtin_trap(); // narrow text that did not survive wide text

    const QString text = between(platform::untilNul(command));
    const bool quoted = text.startsWith(u'"');
    const qsizetype close = quoted ? text.indexOf(u'"', 1) : -1;
    const QString program = quoted ? text.mid(1, close - 1) : text;
    const QString rest = quoted ? text.mid(close + 1) : QString();
    const bool named =
        !text.isEmpty() && (!quoted || (close > 1 && (rest.isEmpty() || rest[0] == u' ' || rest[0] == u'\t')));

    // Linux, over a file system where every path is a program.
    const platform::ProgramFiles programs{[](const QString &path) { return path; }};
    const auto plan = platform::planLaunch(command, programs);
    if (plan.has_value() != named)
        __builtin_trap(); // a program read where none is named, or none where one is
    if (plan) {
        if (plan->program != platform::localPath(program))
            __builtin_trap(); // another program than the text names
        if (!quoted && !plan->arguments.isEmpty())
            __builtin_trap(); // arguments cut from an unquoted path
        if (quoted && !rest.contains(u'"') && !rest.contains(u'\\') && plan->arguments != words(rest))
            __builtin_trap(); // plain words split otherwise than at blanks
    }

    // Windows: the same program, or none where no Windows name can be it.
    const auto start = platform::win32::planProcessStart(command);
    if (start && (!plan || start->application != program || start->commandLine != u'"' + program + u'"' + rest))
        __builtin_trap();
    if (!start && plan && !program.contains(u'"') && !program.endsWith(u' ') && !program.endsWith(u'.')
        && !program.endsWith(u'\t'))
        __builtin_trap(); // a name Windows could start, refused
    return 0;
}
