// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "controls/PictureBox.h"

namespace controls {

PictureBox::PictureBox(const QPixmap &picture, QWidget *parent) : QLabel(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(kBorder);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setPixmap(picture);
    // The frame takes kBorder pixels on each side, so a 100 by 50 picture fixes the widget at 104
    // by 54 and the border covers none of it.
    setFixedSize(picture.size() + QSize(2 * kBorder, 2 * kBorder));
}

} // namespace controls
