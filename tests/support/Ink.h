// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QChar>
#include <QColor>
#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QPainterPath>
#include <QRawFont>

#include <algorithm>

namespace tests {

// The ink of the black and grey pixels of `image`: text drawn in the
// window's own colour, not the coloured fills and marks around it.
inline double neutralInk(const QImage &image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const int high = std::max({pixel.red(), pixel.green(), pixel.blue()});
            const int low = std::min({pixel.red(), pixel.green(), pixel.blue()});
            if (high - low < 24)
                sum += 255 - high;
        }
    return sum;
}

// The darkness of `image`, by its green: black text on the About window's
// green, its grey buttons and white alike.
inline double darkness(const QImage &image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += 255 - qGreen(image.pixel(x, y));
    return sum;
}

// Whether `font` draws its bold only from bitmaps made for smaller sizes:
// its face's bold member has the regular member's outlines, bold in its
// bitmaps alone, which Wine draws up to 12 pixels. Wine's own Tahoma Bold
// is such a face; Windows' own has bold outlines.
inline bool boldOnlyInSmallBitmaps(QFont font)
{
    if (QFontInfo(font).pixelSize() <= 12)
        return false;
    font.setWeight(QFont::Bold);
    const QRawFont bold = QRawFont::fromFont(font);
    font.setWeight(QFont::Normal);
    const QRawFont regular = QRawFont::fromFont(font);
    if (!bold.isValid() || !regular.isValid() || bold.weight() < QFont::DemiBold)
        return false;
    const auto zero = [](const QRawFont &face) { return face.glyphIndexesForString(QStringLiteral("0")).value(0); };
    return bold.pathForGlyph(zero(bold)) == regular.pathForGlyph(zero(regular));
}

} // namespace tests
