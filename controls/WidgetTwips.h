// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include "core/Twips.h"

#include <QRect>
#include <QSize>

class QWidget;

// Twips on a widget: by the logical DPI of the widget's screen.
namespace twips {

double dpiOf(const QWidget *widget);

int toPixels(double twips, const QWidget *widget);
double fromPixels(int pixels, const QWidget *widget);
QSize toPixels(QSize twipsSize, const QWidget *widget);
QRect toPixels(QRect twipsRect, const QWidget *widget);

} // namespace twips
