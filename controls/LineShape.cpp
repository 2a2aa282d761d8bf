// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "controls/LineShape.h"

#include <QPainter>

namespace controls {

LineShape::LineShape(QPoint from, QPoint to, int width, QColor colour, QWidget *parent)
    : QWidget(parent), from_(from), to_(to), width_(width), colour_(colour)
{
    // The span already counts both end points; the width lies across the
    // line, centred on it (a 2-pixel line covers the row above and its own).
    const QRect span = QRect(from, to).normalized();
    if (from.y() == to.y())
        setGeometry(span.x(), span.y() - width / 2, span.width(), width);
    else
        setGeometry(span.x() - width / 2, span.y(), width, span.height());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void LineShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), colour_);
}

} // namespace controls
