// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

// The installed family the system's font configuration draws for `family`:
// `family` itself when fonts of that name are installed, the face an alias
// such as "Sans Serif" stands for, or `family` unchanged where the system
// resolves names some other way.
QString resolveFamilyAlias(const QString &family);

// The system's own faces that stand for `family` when it is missing or
// drawn from bitmaps only, ahead of the free substitutes: the faces the
// system itself draws for that name.
QStringList systemSubstitutes(const QString &family);

// Whether the system may draw a face bold from its embedded bitmaps alone:
// Windows draws a face's small bitmaps, and Wine's Tahoma is bold in those
// alone, its bold outlines the regular's. The faces the Linux windows are
// given (the free metric-compatible ones, or the named ones installed as
// outline faces) are drawn from their outlines at every size.
bool boldMayComeFromBitmapsAlone();

// Loads the system's font configuration before the toolkit does, with less
// work than the toolkit's start of it and the same files, cache folders and
// fonts, where that is known to hold; elsewhere it leaves the load to the
// toolkit. It loads on a thread of its own while the object lives: make it
// just before QApplication, whose construction asks for no font and mostly
// waits on the display server, and let it end before the first font is
// asked for. The load holds the standard error for a while, so what Qt logs
// meanwhile, from any thread, waits for its end: make it inside any message
// handler of the application's start, so that it ends first.
class FontConfigurationLoad {
public:
    FontConfigurationLoad();
    // Runs `load` in place of the configuration's (for tests).
    explicit FontConfigurationLoad(void (*load)());
    ~FontConfigurationLoad();
    FontConfigurationLoad(const FontConfigurationLoad &) = delete;
    FontConfigurationLoad &operator=(const FontConfigurationLoad &) = delete;

private:
    void start(void (*load)());

    struct Loader;
    std::unique_ptr<Loader> loader_;
};

} // namespace platform
