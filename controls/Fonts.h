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

// installedFamily(family) for a bold font of `points`, unless that face's
// bold member has the regular member's outlines and is bold only in its
// bitmaps for small sizes (Wine's own Tahoma Bold, drawn up to 12 pixels)
// while the font is larger on the screen: then the first installed
// substitute whose bold is in its outlines. Asked only where the system
// draws such bitmaps (platform::boldMayComeFromBitmapsAlone): the question
// costs four font matches.
QString installedBoldFamily(const QString &family, double points);

} // namespace controls
