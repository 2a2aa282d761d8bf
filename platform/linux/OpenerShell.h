// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/Shell.h"

#include <optional>

namespace platform {

// The shell's open operation on a Linux desktop: the address goes to the
// desktop's opener of default handlers, xdg-open from PATH, which the
// desktop's own settings steer. Where there is none, a link does nothing
// and says nothing, as a desktop with no handler for it would.
class OpenerShell final : public Shell {
public:
    // `searchPath` stands for PATH in tests.
    explicit OpenerShell(std::optional<QString> searchPath = std::nullopt) : searchPath_(std::move(searchPath)) { }
    void open(QWidget *owner, const QString &verb, const QString &target, const QString &parameters,
              const QString &directory, int showCommand) override;

private:
    std::optional<QString> searchPath_;
};

} // namespace platform
