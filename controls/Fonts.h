// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace controls {

// The windows name the faces they were designed with; these substitutions
// make the names resolve to the system's own outline faces on Windows and
// to metric-compatible free faces on any Linux desktop.
void registerFontSubstitutions();

// The family to ask Qt for: the one named when it is installed as an
// outline face, else its first installed substitute. A font of a family
// that is not installed costs a query to fontconfig for fallback faces each
// time one is first loaded, substitutes or not: millions of instructions
// per face.
QString installedFamily(const QString &family);

// Names the face the desktop's font stands for when its family is an alias:
// Qt's generic theme and GNOME's say "Sans Serif", which Qt resolves with a
// fallback query to fontconfig per script at the menu bar's first layout.
// The same face is drawn. Call once the application exists.
void useInstalledDesktopFamily();

} // namespace controls
