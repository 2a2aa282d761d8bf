// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cmath>

// All window geometry is given in twips (1/1440 inch); this is the one
// conversion between twips and pixels at a given DPI.
namespace twips {

inline constexpr double kPerInch = 1440.0;

constexpr double toPixelsF(double twips, double dpi) { return twips * dpi / kPerInch; }
constexpr double fromPixels(double pixels, double dpi) { return pixels * kPerInch / dpi; }
inline int toPixels(double twips, double dpi) { return static_cast<int>(std::lround(toPixelsF(twips, dpi))); }

} // namespace twips
