// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace platform {

struct LaunchPlan {
    QString program; // an absolute path
    QStringList arguments;
    friend bool operator==(const LaunchPlan &, const LaunchPlan &) = default;
};

// What the launcher asks of the file system.
struct ProgramFiles {
    // Whether `path` names an existing ordinary file.
    std::function<bool(const QString &path)> isFile;
    // The absolute path of the executable ordinary file `program` names
    // (looked up on PATH when it holds no slash), or "".
    std::function<QString(const QString &program)> executable;
};

// The program a command text from the store names, and its arguments; none
// when the text names nothing that can start. The text is read as a C
// string (it ends at its first NUL), backslashes separate directories, and
// it is read so that it can only ever start the program it names:
//  - "quoted path" args...: the quoted path, with the rest split into
//    arguments without a shell;
//  - a text naming an existing file as a whole: that file, no arguments
//    (blanks and all);
//  - path -option...: a first word followed by an option (a word starting
//    with '-'): that word, the rest split into arguments;
//  - anything else: the whole text as one path.
// So "/opt/my tools/missing-tool" never starts "/opt/my".
std::optional<LaunchPlan> planLaunch(const QString &command, const ProgramFiles &files);

// What planLaunch() decides, in the bytes that reach exec: none also when
// the program or an argument stands for no exact narrow text.
struct ExactLaunch {
    QByteArray program;
    QList<QByteArray> arguments;
};
std::optional<ExactLaunch> exactLaunch(const QString &command, const ProgramFiles &files);

// The real file system (LocalPrograms.cpp).
ProgramFiles localProgramFiles();

} // namespace platform
