// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "controls/WidgetTwips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace controls {

// Converts twips and pixels at a widget's logical vertical DPI, which serves widths as well as
// heights; without a widget the primary screen's DPI stands in.
double dpiOf(const QWidget *widget)
{
    if (widget)
        return widget->logicalDpiY();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInchY();
    // With no screen either, this keeps the divisor in pixelsToTwips above zero; 1440 twips then
    // make 96 pixels.
    return 96.0;
}

int twipsToPixels(double twips, const QWidget *widget) { return core::twipsToPixels(twips, dpiOf(widget)); }

double pixelsToTwips(int pixels, const QWidget *widget) { return core::pixelsToTwips(double(pixels), dpiOf(widget)); }

QSize twipsToPixels(QSize twipsSize, const QWidget *widget)
{
    const double dpi = dpiOf(widget);
    return {core::twipsToPixels(twipsSize.width(), dpi), core::twipsToPixels(twipsSize.height(), dpi)};
}

QRect twipsToPixels(QRect twipsRect, const QWidget *widget)
{
    const double dpi = dpiOf(widget);
    // Position and size round separately: at 96 DPI, x 8 and width 8 each become 1 pixel, though
    // 16 twips also make 1.
    return {core::twipsToPixels(twipsRect.x(), dpi), core::twipsToPixels(twipsRect.y(), dpi),
            core::twipsToPixels(twipsRect.width(), dpi), core::twipsToPixels(twipsRect.height(), dpi)};
}

QPoint monitorCorner(const QWidget *widget)
{
    const QScreen *screen = widget ? widget->window()->screen() : QGuiApplication::primaryScreen();
    // The full geometry counts, including any space panels take.
    return screen ? screen->geometry().topLeft() : QPoint();
}

} // namespace controls
