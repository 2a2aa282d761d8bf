// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "core/WindowFit.h"

#include "core/Twips.h"

namespace window_fit {

QSize outerSize(QSize calendarPixels, double dpi)
{
    // Single precision, as the calendar reports its size so.
    const float height = float(twips::fromPixels(calendarPixels.height(), dpi)) + kHeightAllowance;
    const float width = float(twips::fromPixels(calendarPixels.width(), dpi)) + kWidthAllowance;
    return {twips::toPixels(width, dpi), twips::toPixels(height, dpi)};
}

QSize clientSize(QSize outer, QMargins frame, QSize least)
{
    // Should a frame ever be wider than the allowances, the client still
    // holds what it must: the window then comes out larger, never clipping.
    const QSize client(outer.width() - frame.left() - frame.right(),
                       outer.height() - frame.top() - frame.bottom());
    return client.expandedTo(least);
}

} // namespace window_fit
