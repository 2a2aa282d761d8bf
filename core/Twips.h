// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cmath>

// All window geometry is given in twips (1/1440 inch); this is the one
// conversion between twips and pixels at a given DPI.
namespace core {

inline constexpr double kTwipsPerInch = 1440.0;

constexpr double twipsToPixelsF(double twips, double dpi) { return twips * dpi / kTwipsPerInch; }
constexpr double pixelsToTwips(double pixels, double dpi) { return pixels * kTwipsPerInch / dpi; }
inline int twipsToPixels(double twips, double dpi) { return static_cast<int>(std::lround(twipsToPixelsF(twips, dpi))); }

} // namespace core
