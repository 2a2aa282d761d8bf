// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

class QWidget;

namespace platform {

// Show commands of the shell's open operation.
inline constexpr int kShowNormal = 1;
inline constexpr int kShow = 5;

class Shell {
public:
    virtual ~Shell() = default;
    // Hands `target` to the desktop's default handler. Owner, verb and show
    // command only mean something where the desktop has them. The result is
    // never examined by the callers, so there is none.
    virtual void open(QWidget *owner, const QString &verb, const QString &target, const QString &parameters,
                      const QString &directory, int showCommand) = 0;
};

} // namespace platform
