// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QIcon>

// The icon of the program's windows, the packaged 48-pixel icon, built from
// raw pixels: decoding the PNG would go through QImageReader, which loads
// every image-format plugin at start-up.
QIcon windowIcon();
