#pragma once

namespace controls {

// The windows name the faces they were designed with; these substitutions
// make the names resolve to metric-compatible free faces on any Linux desktop.
void registerFontSubstitutions();

} // namespace controls
