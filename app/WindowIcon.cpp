// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "app/WindowIcon.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kSide = 48;
constexpr uchar kPixels[] = {
#include "app/WindowIconPixels.inc"
};
// 48 * 48 * 4 = 9216 bytes: data of another length stops the build, so the QImage below cannot
// read past the array.
static_assert(sizeof kPixels == kSide * kSide * 4);

// Hands out the icon's own pixmap wherever a plain icon would give it
// unscaled (the normal mode, at its size or larger: the X11 window icon at
// any scale), and leaves the rest to a plain icon. A plain icon keeps every
// pixmap it hands out in QPixmapCache, whose first entry arms a timer that
// wakes the idle program 30 s after start.
class WindowIconEngine final : public QIconEngine {
public:
    explicit WindowIconEngine(const QPixmap &pixmap) : pixmap_(pixmap), plain_(pixmap) { }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        if (mode == QIcon::Normal && size.width() >= pixmap_.width() && size.height() >= pixmap_.height())
            return pixmap_;
        return plain_.pixmap(size, mode, state);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        plain_.paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return plain_.actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return plain_.availableSizes(mode, state);
    }

    QIconEngine *clone() const override { return new WindowIconEngine(pixmap_); }

private:
    QPixmap pixmap_;
    QIcon plain_;
};

} // namespace

QIcon windowIcon()
{
    const QImage image(kPixels, kSide, kSide, kSide * 4, QImage::Format_RGBA8888);
    return QIcon(new WindowIconEngine(QPixmap::fromImage(image)));
}
