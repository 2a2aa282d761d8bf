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
    // The absolute path of the executable ordinary file `program` names
    // (looked up on PATH when it holds no slash), or "".
    std::function<QString(const QString &program)> executable;
};

// The program a command text from the store names, and its arguments, by
// the rule of StoredCommand.h; none when the text names nothing that can
// start. Backslashes in the program's path separate directories; a path
// without a slash is sought on PATH. The whole unquoted text is one path:
// "/opt/my -tools/missing-tool" starts nothing, never "/opt/my".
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
