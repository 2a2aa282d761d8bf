// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include "core/Twips.h"

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Twips on a widget: by the logical DPI of the widget's screen.
namespace controls {

double dpiOf(const QWidget *widget);

int twipsToPixels(double twips, const QWidget *widget);
double pixelsToTwips(int pixels, const QWidget *widget);
QSize twipsToPixels(QSize twipsSize, const QWidget *widget);
QRect twipsToPixels(QRect twipsRect, const QWidget *widget);

// The corner a window's place is measured from: the top-left corner of the
// monitor the window of `widget` is on, or of the primary monitor for none
// (where a program opens). On one monitor, the screen's.
QPoint monitorCorner(const QWidget *widget);

} // namespace controls
