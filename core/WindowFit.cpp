// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "core/WindowFit.h"

#include "core/Twips.h"

#include <cmath>
#include <cstdlib>

namespace core {

namespace {

int logicalLengthFor(int device, double ratio)
{
    auto deviceOf = [ratio](int logical) { return int(std::lround(logical * ratio)); };
    const int below = int(std::floor(device / ratio));
    const int above = below + 1;
    return std::abs(deviceOf(above) - device) <= std::abs(deviceOf(below) - device) ? above : below;
}

} // namespace

QSize fitOuterSize(QSize calendarPixels, double dpi, double deviceRatio)
{
    // Single precision, as the calendar reports its size so.
    const float height = float(core::pixelsToTwips(calendarPixels.height(), dpi)) + kFitHeightAllowance;
    const float width = float(core::pixelsToTwips(calendarPixels.width(), dpi)) + kFitWidthAllowance;
    const double deviceDpi = dpi * deviceRatio;
    return {core::twipsToPixels(width, deviceDpi), core::twipsToPixels(height, deviceDpi)};
}

QSize fitClientSize(QSize outer, QMargins frame, QSize least)
{
    // Should a frame ever be wider than the allowances, the client still
    // holds what it must: the window then comes out larger, never clipping.
    const QSize client(outer.width() - frame.left() - frame.right(), outer.height() - frame.top() - frame.bottom());
    return client.expandedTo(least);
}

QSize logicalSizeOf(QSize device, double ratio)
{
    return {int(std::lround(device.width() / ratio)), int(std::lround(device.height() / ratio))};
}

QSize logicalSizeFor(QSize device, double ratio)
{
    return {logicalLengthFor(device.width(), ratio), logicalLengthFor(device.height(), ratio)};
}

} // namespace core
