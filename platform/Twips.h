#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// All window geometry is given in twips (1/1440 inch); this is the one
// place where twips become pixels, by the logical DPI of the widget's screen.
namespace twips {

inline constexpr double kPerInch = 1440.0;

double dpiOf(const QWidget *widget);

constexpr double toPixelsF(double twips, double dpi) { return twips * dpi / kPerInch; }
constexpr double fromPixels(double pixels, double dpi) { return pixels * kPerInch / dpi; }
int toPixels(double twips, double dpi);

int toPixels(double twips, const QWidget *widget);
double fromPixels(int pixels, const QWidget *widget);
QSize toPixels(QSize twipsSize, const QWidget *widget);
QRect toPixels(QRect twipsRect, const QWidget *widget);

} // namespace twips
