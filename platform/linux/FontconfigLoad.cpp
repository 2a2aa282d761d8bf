// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/linux/FontconfigLoad.h"

#include "platform/FontFamilies.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace platform {

namespace {

// The releases whose own start was compared with this one: the same files
// read, the same cache folders, the same fonts listed and matched
// (tst_fontconfigload). Any other release starts the usual way.
constexpr std::array kComparedReleases{21401}; // 2.14.1

bool namesCacheFolder(FcConfig *config)
{
    FcStrList *folders = FcConfigGetCacheDirs(config);
    if (!folders)
        return false;
    const bool named = FcStrListNext(folders) != nullptr;
    FcStrListDone(folders);
    return named;
}

} // namespace

bool ownFontconfigLoadApplies(int fontconfigVersion, bool debugRequested)
{
    return !debugRequested
        && std::find(kComparedReleases.begin(), kComparedReleases.end(), fontconfigVersion) != kComparedReleases.end();
}

FcConfig *loadFontconfigWithoutTemplates()
{
    FcConfig *config = FcConfigCreate();
    if (!config)
        return nullptr;
    // A null name is the default file, as fontconfig's start reads it
    // (FONTCONFIG_FILE, else fonts.conf in FONTCONFIG_PATH or the system's).
    if (!FcConfigParseAndLoad(config, nullptr, FcTrue) || !namesCacheFolder(config) || !FcConfigBuildFonts(config)) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

void loadFontConfiguration()
{
    // fontconfig's start prints FC_DEBUG's value when it is set at all.
    if (!ownFontconfigLoadApplies(FcGetVersion(), std::getenv("FC_DEBUG") != nullptr))
        return;
    FcConfig *config = loadFontconfigWithoutTemplates();
    if (!config)
        return; // the toolkit's FcInit builds it, warnings and all
    // Current from here on: the toolkit's FcInit then finds it loaded.
    FcConfigSetCurrent(config);
    FcConfigDestroy(config); // the current configuration holds its own reference
}

} // namespace platform
