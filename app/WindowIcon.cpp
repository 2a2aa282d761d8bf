// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "app/WindowIcon.h"

#include <QImage>
#include <QPixmap>

namespace {

constexpr int kSide = 48;
constexpr uchar kPixels[] = {
#include "app/WindowIconPixels.inc"
};
// 48 * 48 * 4 = 9216 bytes: data of another length stops the build, so the QImage below cannot
// read past the array.
static_assert(sizeof kPixels == kSide * kSide * 4);

} // namespace

QIcon windowIcon()
{
    const QImage image(kPixels, kSide, kSide, kSide * 4, QImage::Format_RGBA8888);
    return QIcon(QPixmap::fromImage(image));
}
