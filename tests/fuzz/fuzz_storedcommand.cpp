// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

// Fuzz target: a stored command line read with either system's syntax, by
// the Linux launch plan and the Windows process start, over a file system
// the first byte picks (no file, every path a file, or the paths without
// blanks); the other bytes are the store's narrow text, which wide text
// must carry back exactly.
//
// Whatever the text: a quoted name is the program; a whole text that names
// a file is that file; a program cut from the text at a blank is followed
// by a switch; and the program is never longer than the text up to its NUL.
#include "platform/linux/LaunchPlan.h"
#include "platform/linux/LocalPrograms.h"
#include "platform/store/StoreText.h"
#include "platform/win32/ProcessStart.h"

#include <QProcess>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

bool linuxBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f'; }
bool windowsBlank(QChar c) { return c.isSpace(); }

// The command without the Linux blanks around it, found another way than
// the program finds it (Windows trims what QChar::isSpace() calls blank,
// as QString::trimmed() does).
QString linuxTrimmed(const QString &text)
{
    const std::u16string_view blanks = u" \t\n\r\v\f";
    const std::u16string_view chars(QStringView(text).utf16(), std::size_t(text.size()));
    const std::size_t first = chars.find_first_not_of(blanks);
    if (first == std::u16string_view::npos)
        return {};
    const std::size_t last = chars.find_last_not_of(blanks);
    return text.sliced(qsizetype(first), qsizetype(last - first + 1));
}

// How the program was read out of `text`, the command up to its NUL and
// trimmed: `program` and `rest` as the plan has them; false when no rule
// reads it so.
bool readsAsTheRulesSay(const QString &text, const QString &program, const QString &rest, bool wholeIsFile,
                        bool (*isBlank)(QChar), bool (*isSwitch)(const QString &))
{
    if (text.startsWith(u'"')) {
        const qsizetype close = text.indexOf(u'"', 1);
        const QString after = text.mid(close + 1);
        return close > 0 && program == text.mid(1, close - 1) && (after.isEmpty() || isBlank(after.front()))
            && rest == after;
    }
    if (wholeIsFile || program == text)
        return program == text && rest.isEmpty();
    // Cut at the first space, and only before a switch.
    return text.startsWith(program) && text.indexOf(u' ') == program.size() && isSwitch(rest)
        && text.mid(program.size() + 1) == rest;
}

bool linuxSwitch(const QString &rest)
{
    const QStringList words = QProcess::splitCommand(rest);
    return !words.isEmpty() && words.front().startsWith(u'-');
}

bool windowsSwitch(const QString &rest)
{
    const QString words = rest.trimmed();
    return words.startsWith(u'/') || words.startsWith(u'-');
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
    const int files = data[0] % 3;
    const auto isFile = [files](const QString &path) { return files == 1 || (files == 2 && !path.contains(u' ')); };

    // Linux: backslashes separate folders; the plan's program is the path
    // read, as the (fake) file system finds every program.
    const platform::ProgramFiles programs{isFile, [](const QString &program) { return program; }};
    const QString linuxText = linuxTrimmed(platform::untilNul(command));
    if (const auto plan = platform::planLaunch(command, programs)) {
        if (linuxText.isEmpty() || plan->program.isEmpty() || plan->program.contains(QChar(u'\0')))
            __builtin_trap();
        // Which reading gave the plan: its program, back in store syntax, is
        // the text's, up to the backslashes made slashes.
        QString program, rest;
        if (linuxText.startsWith(u'"')) {
            const qsizetype close = linuxText.indexOf(u'"', 1);
            program = linuxText.mid(1, close - 1);
            rest = linuxText.mid(close + 1);
        } else {
            if (plan->program.size() > linuxText.size())
                __builtin_trap();
            program = linuxText.first(plan->program.size());
            rest = program == linuxText ? QString() : linuxText.mid(program.size() + 1);
        }
        const bool wholeIsFile = !linuxText.startsWith(u'"') && isFile(platform::localPath(linuxText));
        if (platform::localPath(program) != plan->program
            || !readsAsTheRulesSay(linuxText, program, rest, wholeIsFile, linuxBlank, linuxSwitch)
            || plan->arguments != QProcess::splitCommand(rest))
            __builtin_trap(); // a program the rules do not read from the text
    } else if (!linuxText.isEmpty() && !linuxText.startsWith(u'"')) {
        __builtin_trap(); // an unquoted text always names a program
    }

    // Windows: the application is the path read; the command line names
    // it again, quoted, before the arguments.
    const QString windowsText = platform::untilNul(command).trimmed();
    if (const auto start = platform::win32::planProcessStart(command, isFile)) {
        const QString &application = start->application;
        const QString quotedName = u'"' + application + u'"';
        if (application.isEmpty() || application.contains(u'"') || !start->commandLine.startsWith(quotedName))
            __builtin_trap();
        const QString arguments = start->commandLine.mid(quotedName.size());
        if (!arguments.isEmpty() && (arguments.front() != u' ' || arguments.mid(1) != arguments.mid(1).trimmed()))
            __builtin_trap(); // arguments joined to the name, or with blanks around them
        const bool quoted = windowsText.startsWith(u'"');
        const QString rest = quoted ? windowsText.mid(application.size() + 2)
                                    : windowsText.mid(application.size() + (application == windowsText ? 0 : 1));
        if (!readsAsTheRulesSay(windowsText, application, rest, !quoted && isFile(windowsText), windowsBlank,
                                windowsSwitch)
            || arguments.mid(1) != rest.trimmed())
            __builtin_trap(); // a program the rules do not read from the text
    } else if (!windowsText.isEmpty() && !windowsText.startsWith(u'"') && !windowsText.contains(u'"')) {
        __builtin_trap(); // an unquoted text without quotes always names a program
    }
    return 0;
}
