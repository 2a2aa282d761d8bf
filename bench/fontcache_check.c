// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

/* Whether fontconfig's cache is current for every font folder of the
 * configuration the programs load (the same environment): prints each
 * folder without a valid cache and exits 1 if there is one. A stale cache
 * makes every program scan the fonts at its start, which dwarfs all else
 * the start-up figures measure. Reads caches only: fontconfig's own start
 * would write the missing ones and so hide them.
 * Usage: fontcache_check */
#include <fontconfig/fontconfig.h>

#include <stdio.h>
#include <sys/stat.h>

static int stale_folders(FcConfig *config, const FcChar8 *folder)
{
    FcCache *cache = FcDirCacheLoad(folder, config, NULL);
    if (!cache) {
        printf("%s\n", (const char *)folder);
        return 1;
    }
    int stale = 0;
    /* A folder's cache names its subfolders; a new one makes it stale. */
    for (int i = 0; i < FcCacheNumSubdir(cache); ++i)
        stale += stale_folders(config, FcCacheSubdir(cache, i));
    FcDirCacheUnload(cache);
    return stale;
}

int main(void)
{
    FcConfig *config = FcConfigCreate();
    if (!config || !FcConfigParseAndLoad(config, NULL, FcTrue)) {
        fprintf(stderr, "fontcache_check: the font configuration does not load\n");
        return 2;
    }
    int stale = 0;
    FcStrList *folders = FcConfigGetFontDirs(config);
    for (const FcChar8 *folder; (folder = FcStrListNext(folders));) {
        struct stat info;
        if (stat((const char *)folder, &info) == 0 && S_ISDIR(info.st_mode))
            stale += stale_folders(config, folder);
    }
    FcStrListDone(folders);
    FcConfigDestroy(config);
    return stale ? 1 : 0;
}
