// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace platform {

// The installed family the system's font configuration draws for `family`:
// `family` itself when fonts of that name are installed, the face an alias
// such as "Sans Serif" stands for, or `family` unchanged where the system
// resolves names some other way.
QString resolveFamilyAlias(const QString &family);

} // namespace platform
