// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

namespace controls {

// The windows name the faces they were designed with; these substitutions
// make the names resolve to metric-compatible free faces on any Linux desktop.
void registerFontSubstitutions();

} // namespace controls
