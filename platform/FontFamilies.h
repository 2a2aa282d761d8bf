// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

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

// Loads the system's font configuration before the toolkit does, with less
// work than the toolkit's start of it and the same files, cache folders and
// fonts, where that is known to hold; elsewhere it leaves the load to the
// toolkit. Call it before QApplication.
void loadFontConfiguration();

} // namespace platform
