// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace platform {

// A command line kept in the store, read the same way on either system:
// the name in quotes; else the whole text when it names a file; else the
// text up to its first space when what follows starts with a switch; else
// the whole text. The store's text ends at its first NUL.
struct StoredCommand {
    QString program;
    QString rest; // what follows the program, as it stands
};

// What differs between the systems.
struct CommandSyntax {
    // The blanks trimmed around the command and expected after a quote.
    bool (*isBlank)(QChar);
    // Whether what follows the first space starts with a switch.
    std::function<bool(const QString &rest)> startsWithSwitch;
    // Whether the whole text names an existing file.
    std::function<bool(const QString &path)> isFile;
};

// None when no reading names one program: only blanks, a quote that is
// not closed, or a quote followed by more of a name ("a"b).
std::optional<StoredCommand> readStoredCommand(const QString &command, const CommandSyntax &syntax);

} // namespace platform
