// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/win32/ProcessStart.h"

#include "platform/store/StoreText.h"

namespace platform::win32 {

namespace {

std::optional<ProcessStart> start(const QString &program, const QString &arguments)
{
    // A quote cannot be part of a Windows file name, nor be quoted.
    if (program.isEmpty() || program.contains(u'"'))
        return std::nullopt;
    QString line = u'"' + program + u'"';
    if (!arguments.isEmpty())
        line += u' ' + arguments;
    return ProcessStart{program, line};
}

} // namespace

std::optional<ProcessStart> planProcessStart(const QString &command,
                                             const std::function<bool(const QString &path)> &isFile)
{
    const QString text = untilNul(command).trimmed();
    if (text.isEmpty())
        return std::nullopt;

    if (text.startsWith(u'"')) {
        const qsizetype close = text.indexOf(u'"', 1);
        if (close < 0)
            return std::nullopt;
        const QString rest = text.mid(close + 1);
        if (!rest.isEmpty() && !rest.front().isSpace())
            return std::nullopt; // "a"b: no reading names one program
        return start(text.mid(1, close - 1), rest.trimmed());
    }

    if (isFile(text))
        return start(text, {});

    const qsizetype blank = text.indexOf(u' ');
    if (blank > 0) {
        const QString rest = text.mid(blank + 1).trimmed();
        if (rest.startsWith(u'/') || rest.startsWith(u'-'))
            return start(text.first(blank), rest);
    }
    return start(text, {});
}

} // namespace platform::win32
