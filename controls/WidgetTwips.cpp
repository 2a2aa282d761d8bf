// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "controls/WidgetTwips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace twips {

double dpiOf(const QWidget *widget)
{
    if (widget)
        return widget->logicalDpiY();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInchY();
    return 96.0;
}

int toPixels(double twips, const QWidget *widget) { return toPixels(twips, dpiOf(widget)); }

double fromPixels(int pixels, const QWidget *widget) { return fromPixels(double(pixels), dpiOf(widget)); }

QSize toPixels(QSize twipsSize, const QWidget *widget)
{
    const double dpi = dpiOf(widget);
    return {toPixels(twipsSize.width(), dpi), toPixels(twipsSize.height(), dpi)};
}

QRect toPixels(QRect twipsRect, const QWidget *widget)
{
    const double dpi = dpiOf(widget);
    return {toPixels(twipsRect.x(), dpi), toPixels(twipsRect.y(), dpi),
            toPixels(twipsRect.width(), dpi), toPixels(twipsRect.height(), dpi)};
}

} // namespace twips
