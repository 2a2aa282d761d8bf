// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

// The texts a store may hold as a command, and what each starts: the same
// table for the Linux launcher and, under Wine, the Windows one. Paths are
// written the store's way, with backslashes, below a scratch folder ({});
// every file named is a recording program, so a start of any of them
// shows.
#include <QList>
#include <QString>
#include <QStringList>

namespace testing {

struct LaunchRow {
    const char *name;
    QStringList files;     // below {}
    QString command;       // {} is the scratch folder
    QString started;       // the file that starts, or "" for the message
    QStringList arguments; // what it is given
    QString path = {};     // PATH while it starts: this folder below {}, the current folder {} itself
};

inline QList<LaunchRow> launchTable()
{
    const QStringList blanks{"sys tools\\msinfo tool.exe", "sys", "sys.exe", "sys tools\\msinfo"};
    const QStringList dash{"my", "my.exe"};
    const QStringList tool{"tool.exe", "tool"};
    const QString toolExe = QStringLiteral("tool.exe");
    const QStringList none;
    return {
        // Unquoted, the whole text is the path: its blanks never split it.
        {"blanks in the path", blanks, "{}\\sys tools\\msinfo tool.exe", blanks[0], none},
        {"blanks, the file missing", blanks.mid(1), "{}\\sys tools\\msinfo tool.exe", "", none},
        {"a blank then a dash, the file missing", dash, "{}\\my -tools\\sysinfo-tool.exe", "", none},
        {"a blank then a dash, the file there", dash + QStringList{"my -tools\\sysinfo-tool.exe"},
         "{}\\my -tools\\sysinfo-tool.exe", "my -tools\\sysinfo-tool.exe", none},
        {"what looks like options is part of the path", tool, "{}\\tool.exe -a /b", "", none},
        {"blanks around the text are not part of it", tool, "  {}\\tool.exe \t ", toolExe, none},
        {"the text ends at its NUL", tool, QStringLiteral("{}\\tool.exe") + QChar(u'\0') + " -a", toolExe, none},
        {"Cyrillic", {"Сервис\\сведения.exe"}, "{}\\Сервис\\сведения.exe", "Сервис\\сведения.exe", none},
        {"a folder", blanks, "{}\\sys tools", "", none},
        // A name without a folder is sought on PATH, never in the current folder.
        {"a bare name on PATH", {"bin\\rec.exe", "rec.exe"}, "rec.exe", "bin\\rec.exe", none, "bin"},
        {"a bare name in the current folder only", {"rec.exe"}, "rec.exe", "", none, "bin"},
        {"empty", tool, "", "", none},
        {"blanks only", tool, " \t ", "", none},
        // Quoted: the program, then its arguments as Windows splits them.
        {"quoted, no arguments", blanks, "\"{}\\sys tools\\msinfo tool.exe\"", blanks[0], none},
        {"quoted, with arguments",
         blanks,
         "\"{}\\sys tools\\msinfo tool.exe\" /report \"a b\"  -c\td",
         blanks[0],
         {"/report", "a b", "-c", "d"}},
        {"quoted, the file missing", blanks.mid(1), "\"{}\\sys tools\\msinfo tool.exe\" -a", "", none},
        {"quoted, with a blank at the end of the name", tool, "\"{}\\tool.exe \" -a", "", none},
        {"backslashes and quotes in arguments",
         tool,
         "\"{}\\tool.exe\" C:\\a\\b \"C:\\c d\\\\\" e\\\"f \"g\\\\\\\"h\" \"\" i\"\"j \"k\"\"l\"",
         toolExe,
         {"C:\\a\\b", "C:\\c d\\", "e\"f", "g\\\"h", "", "ij", "k\"l"}},
        {"Cyrillic arguments",
         {"Сервис\\сведения.exe"},
         "\"{}\\Сервис\\сведения.exe\" /отчёт \"полный путь\"",
         "Сервис\\сведения.exe",
         {"/отчёт", "полный путь"}},
        {"a quoted bare name on PATH", {"bin\\rec.exe", "rec.exe"}, "\"rec.exe\" -v", "bin\\rec.exe", {"-v"}, "bin"},
        {"a quote never closed", tool, "\"{}\\tool.exe -a", "", none},
        {"a quote glued to more of the name", tool, "\"{}\\tool.exe\"x -a", "", none},
        {"empty quotes", tool, "\"\" {}\\tool.exe", "", none},
    };
}

// One start as a recording program logs it: its arguments, each ended by
// U+001F, one start a line.
inline QList<QStringList> startsIn(const QByteArray &log)
{
    QList<QStringList> starts;
    QList<QByteArray> lines = log.split('\n');
    lines.removeLast(); // after the last newline: nothing, or a start still being written
    for (const QByteArray &line : lines) {
        QStringList arguments = QString::fromUtf8(line).split(QChar(0x1F));
        arguments.removeLast();
        starts << arguments;
    }
    return starts;
}

} // namespace testing
