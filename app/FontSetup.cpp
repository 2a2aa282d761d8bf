// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "app/FontSetup.h"

#include "platform/FontFamilies.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

void registerFontSubstitutions()
{
    const QString sansName = QStringLiteral("MS Sans Serif"), serifName = QStringLiteral("Times New Roman");
    const QStringList sans = platform::systemSubstitutes(sansName)
        + QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")};
    const QStringList serif = platform::systemSubstitutes(serifName)
        + QStringList{QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"), QStringLiteral("DejaVu Serif")};
    QFont::insertSubstitutions(sansName, sans);
    QFont::insertSubstitutions(serifName, serif);
}

void useInstalledDesktopFamily()
{
    QFont font = QApplication::font();
    const QString family = platform::resolveFamilyAlias(font.family());
    if (family == font.family())
        return;
    // Setting the font stops Qt from following the theme's font later; the
    // themes that name an alias do not change it while the program runs.
    font.setFamily(family);
    QApplication::setFont(font);
}
