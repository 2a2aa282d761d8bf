// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "controls/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace controls {

QString installedFamily(const QString &family)
{
    // The installed families by name alone: QFontDatabase::hasFamily asks
    // fontconfig for aliases first, which costs as much as the fallbacks.
    const QStringList installed = QFontDatabase::families();
    auto spelled = [&installed](const QString &name) -> QString {
        for (const QString &candidate : installed)
            if (candidate.compare(name, Qt::CaseInsensitive) == 0)
                return candidate;
        return {};
    };
    // A face drawn from bitmaps alone is passed over: it comes in a few sizes,
    // and the one a Western Windows has holds no Cyrillic, which without
    // font merging draws as boxes.
    if (installed.contains(family, Qt::CaseInsensitive) && QFontDatabase::isSmoothlyScalable(family))
        return family;
    // Qt keeps the substitutes in lower case; the database's spelling is given.
    for (const QString &substitute : QFont::substitutes(family))
        if (const QString name = spelled(substitute); !name.isEmpty())
            return name;
    return family;
}

} // namespace controls
