// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "controls/FaceButton.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace controls {

namespace {

// Paints a push button from flat fills and lines, leaving the label and the focus mark to the
// style. The constructor puts the face and black text into the palette, which paintEvent() hands
// on to the style for the label. Painting goes from back to front: face, dark frame, edge, label,
// focus mark.
const QColor kLight(Qt::white);
const QColor kShadow(128, 128, 128);
const QColor kDark(Qt::black);

void drawEdge(QPainter &painter, QRect rect, QColor topLeft, QColor bottomRight)
{
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    // Drawn second, so the top right and bottom left corners take this colour.
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

} // namespace

FaceButton::FaceButton(const QString &text, QColor face, QWidget *parent) : QPushButton(text, parent), face_(face)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Button, face);
    for (const auto role : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text})
        colours.setColor(role, Qt::black);
    setPalette(colours);
}

void FaceButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QRect frame = rect();
    painter.fillRect(frame, face_);
    if (isDefault() || hasFocus()) {
        painter.setPen(kDark);
        // A one-pixel outline reaches one pixel past the rectangle's size: 80 x 24 is drawn as 79
        // x 23 to stay inside.
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
        // The edge moves inside the dark frame instead of covering it.
        frame.adjust(1, 1, -1, -1);
    }
    if (isDown())
        drawEdge(painter, frame, kShadow, kShadow);
    else
        drawEdge(painter, frame, kLight, kDark);

    QStyleOptionButton option;
    initStyleOption(&option);
    option.palette = palette();
    if (isDown())
        option.rect.translate(1, 1);
    painter.drawControl(QStyle::CE_PushButtonLabel, option);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(4, 4, -4, -4);
        focus.backgroundColor = face_;
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace controls
