// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/WindowFrame.h"

#include <QSize>
#include <QWidget>
#include <QWindow>

namespace tests {

// A window's outer size with its frame, in logical pixels, as the desktop
// has it (on Windows its window rectangle: Qt's frame margins miss the
// side and bottom borders under Wine).
inline QSize outerSize(const QWidget &window)
{
    const std::optional<QMargins> frame = platform::windowFrame(window.windowHandle());
    if (!frame)
        return window.frameGeometry().size();
    const qreal ratio = window.devicePixelRatio();
    const QSize client = window.size() * ratio;
    return QSize(client.width() + frame->left() + frame->right(), client.height() + frame->top() + frame->bottom())
        / ratio;
}

} // namespace tests
