// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArrayView>
#include <QImage>

namespace controls {

// The first frame of a GIF image on its logical screen, transparent where
// the frame leaves it uncovered or names the transparent colour; a null
// image when the data is no readable GIF. Decoded here rather than through
// QImageReader, which loads every image-format plugin to read one picture.
QImage firstGifFrame(QByteArrayView data);

} // namespace controls
