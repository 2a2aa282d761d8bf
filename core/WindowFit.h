// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QMargins>
#include <QSize>

// The window fit of the main window: its outer size follows the calendar.
namespace core {

inline constexpr float kFitHeightAllowance = 850.0f; // twips
inline constexpr float kFitWidthAllowance = 150.0f;  // twips

// The outer size the fit asks for, in device pixels: the calendar's height
// plus 850 twips, then its width plus 150 twips, both sums in single
// precision. The calendar is measured in pixels at `dpi`; the device has
// `deviceRatio` of its pixels to each of those.
QSize fitOuterSize(QSize calendarPixels, double dpi, double deviceRatio = 1.0);

// The client size that makes `outer` with the window manager's `frame`
// around it, never smaller than `least` (what the client must hold).
QSize fitClientSize(QSize outer, QMargins frame, QSize least);

// The logical size the toolkit reports for a window of `device` size: each
// length divided by `ratio`, rounded half up.
QSize logicalSizeOf(QSize device, double ratio);

// The whole logical size whose device size comes nearest to `device`; of
// two equally near, the larger.
QSize logicalSizeFor(QSize device, double ratio);

} // namespace core
