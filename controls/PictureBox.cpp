// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "controls/PictureBox.h"

#include <QPainter>
#include <QPen>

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

void PictureBox::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    // Tab stops here too: without a focus frame a key would seem to send the
    // focus nowhere. A style's frame is faint and vanishes into the picture;
    // black dots on the picture's edge show on the box's white ground.
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(contentsRect().adjusted(0, 0, -1, -1));
}

} // namespace controls
