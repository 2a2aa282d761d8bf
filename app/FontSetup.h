// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

// The application's fonts, set once at start-up.

// The windows name the faces they were designed with; these substitutions
// make the names resolve to the system's own outline faces on Windows and
// to metric-compatible free faces on any Linux desktop
// (controls::installedFamily() then asks for an installed one).
void registerFontSubstitutions();

// Names the face the desktop's font stands for when its family is an alias:
// Qt's generic theme and GNOME's say "Sans Serif", which Qt resolves with a
// fallback query to fontconfig per script at the menu bar's first layout.
// The same face is drawn. Call once the application exists.
void useInstalledDesktopFamily();
