// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace platform {

class Files {
public:
    virtual ~Files() = default;
    // The file's name when `path` names an existing ordinary file, else "".
    virtual QString findFile(const QString &path) = 0;
};

} // namespace platform
