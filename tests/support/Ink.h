// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QImage>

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

} // namespace tests
