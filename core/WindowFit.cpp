// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "core/WindowFit.h"

#include "core/Twips.h"

namespace core {

QSize fitOuterSize(QSize calendarPixels, double dpi)
{
    // Single precision, as the calendar reports its size so.
    const float height = float(core::pixelsToTwips(calendarPixels.height(), dpi)) + kFitHeightAllowance;
    const float width = float(core::pixelsToTwips(calendarPixels.width(), dpi)) + kFitWidthAllowance;
    return {core::twipsToPixels(width, dpi), core::twipsToPixels(height, dpi)};
}

QSize fitClientSize(QSize outer, QMargins frame, QSize least)
{
    // Should a frame ever be wider than the allowances, the client still
    // holds what it must: the window then comes out larger, never clipping.
    const QSize client(outer.width() - frame.left() - frame.right(), outer.height() - frame.top() - frame.bottom());
    return client.expandedTo(least);
}

} // namespace core
