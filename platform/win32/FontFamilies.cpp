// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/FontFamilies.h"

namespace platform {

// Windows resolves its own family aliases inside Qt's font database.
QString resolveFamilyAlias(const QString &family) { return family; }

// MS Sans Serif is a bitmap face: Windows draws its outline successor,
// and Tahoma, for it at sizes and weights it lacks. Wine has Tahoma alone.
QStringList systemSubstitutes(const QString &family)
{
    if (family.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma")};
    return {};
}

bool boldMayComeFromBitmapsAlone() { return true; }

// Qt draws Windows' own fonts there: no fontconfig to load.
struct FontConfigurationLoad::Loader { };
FontConfigurationLoad::FontConfigurationLoad() = default;
FontConfigurationLoad::FontConfigurationLoad(void (*load)()) { load(); }
FontConfigurationLoad::~FontConfigurationLoad() = default;

} // namespace platform
