// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "controls/Fonts.h"

#include "platform/FontFamilies.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainterPath>
#include <QRawFont>
#include <QScreen>
#include <QStringList>

namespace controls {

namespace {

// The installed families by name alone (QFontDatabase::hasFamily asks
// fontconfig for aliases first, which costs as much as the fallbacks),
// listed once for every control that asks until the fonts change.
QStringList installedFamilies()
{
    static QStringList families;
    static bool current = false;
    if (!current && qGuiApp) {
        families = QFontDatabase::families();
        current = true;
        static const auto changed =
            QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, [] { current = false; });
    }
    return current ? families : QFontDatabase::families();
}

} // namespace

QString installedFamily(const QString &family)
{
    const QStringList installed = installedFamilies();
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

namespace {

// The largest size at which Wine draws a face's embedded bitmaps.
constexpr double kLargestBitmapPixels = 12;

bool boldOnlyInBitmaps(const QString &family)
{
    QFont font(family);
    font.setPixelSize(64);
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setWeight(QFont::Bold);
    const QRawFont bold = QRawFont::fromFont(font);
    font.setWeight(QFont::Normal);
    const QRawFont regular = QRawFont::fromFont(font);
    if (!bold.isValid() || !regular.isValid() || bold.weight() < QFont::DemiBold)
        return false;
    const auto zero = [](const QRawFont &face) { return face.glyphIndexesForString(QStringLiteral("0")).value(0); };
    return bold.pathForGlyph(zero(bold)) == regular.pathForGlyph(zero(regular));
}

} // namespace

QString installedBoldFamily(const QString &family, double points)
{
    const QString first = installedFamily(family);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double pixels = screen ? points * screen->logicalDotsPerInchY() / 72 * qApp->devicePixelRatio() : 0;
    if (pixels <= kLargestBitmapPixels || !platform::boldMayComeFromBitmapsAlone() || !boldOnlyInBitmaps(first))
        return first;
    const QStringList installed = installedFamilies();
    for (const QString &substitute : QFont::substitutes(family))
        for (const QString &name : installed)
            if (name.compare(substitute, Qt::CaseInsensitive) == 0 && name.compare(first, Qt::CaseInsensitive) != 0
                && !boldOnlyInBitmaps(name))
                return name;
    return first;
}

} // namespace controls
