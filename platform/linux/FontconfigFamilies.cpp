// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/FontFamilies.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace platform {

namespace {

struct PatternFree {
    void operator()(FcPattern *pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

Pattern familyPattern(const QByteArray &family)
{
    Pattern pattern(FcPatternCreate());
    if (pattern)
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.constData()));
    return pattern;
}

bool hasFontsNamed(const QByteArray &family)
{
    // A plain scan of the font list by name: no scoring, no substitution.
    const Pattern pattern = familyPattern(family);
    FcObjectSet *wanted = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet *fonts = pattern && wanted ? FcFontList(nullptr, pattern.get(), wanted) : nullptr;
    const bool found = fonts && fonts->nfont > 0;
    if (fonts)
        FcFontSetDestroy(fonts);
    if (wanted)
        FcObjectSetDestroy(wanted);
    return found;
}

} // namespace

QString resolveFamilyAlias(const QString &family)
{
    const QByteArray name = family.toUtf8();
    if (family.isEmpty() || hasFontsNamed(name))
        return family;
    // The same steps that pick the face when the name is drawn: the
    // configuration's substitutions, its defaults, then the best match.
    const Pattern pattern = familyPattern(name);
    if (!pattern || !FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern))
        return family;
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    FcChar8 *matched = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &matched) != FcResultMatch)
        return family;
    return QString::fromUtf8(reinterpret_cast<const char *>(matched));
}

// The free faces stand in on any Linux desktop.
QStringList systemSubstitutes(const QString &) { return {}; }

bool boldMayComeFromBitmapsAlone() { return false; }

} // namespace platform
