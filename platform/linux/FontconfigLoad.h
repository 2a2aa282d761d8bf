// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <fontconfig/fontconfig.h>

namespace platform {

// Whether the configuration may be built here rather than by fontconfig's
// own start: only with the fontconfig releases whose start it was compared
// with, and not when FC_DEBUG asks that start for its debug output.
bool ownFontconfigLoadApplies(int fontconfigVersion, bool debugRequested);

// The configuration fontconfig's own start builds (the default file with
// what it includes: the system's, conf.d's and the user's files; its cache
// folders; the environment's FONTCONFIG_FILE and FONTCONFIG_PATH) and its
// fonts, without parsing the folder of configuration templates, which only
// gives configuration tools their descriptions. Null where fontconfig's
// start would build something else: a configuration that fails to load
// (fontconfig falls back to a built-in one) or names no cache folder
// (fontconfig adds its own). fontconfig's messages reach the standard
// error only with a result: without one, fontconfig's start prints them
// when it parses the files again. The caller owns the result.
FcConfig *loadFontconfigWithoutTemplates();

} // namespace platform
