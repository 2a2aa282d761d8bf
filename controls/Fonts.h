// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace controls {

// The family to ask Qt for: the one named when it is installed as an
// outline face, else its first installed substitute (registered at
// start-up). A font of a family that is not installed costs a query to
// fontconfig for fallback faces each time one is first loaded, substitutes
// or not: millions of instructions per face.
QString installedFamily(const QString &family);

} // namespace controls
