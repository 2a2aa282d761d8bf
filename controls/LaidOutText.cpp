// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "controls/LaidOutText.h"

#include <QPainter>

namespace controls {

void drawCentered(QPainter &painter, const QRectF &rect, const QStaticText &text)
{
    // The size comes from the layout the text already holds, so callers prepare it in the
    // painter's font first, or the offset is measured in another font.
    const QSizeF size = text.size();
    painter.drawStaticText(QPointF(rect.center().x() - size.width() / 2, rect.center().y() - size.height() / 2), text);
}

void DayNumbers::draw(QPainter &painter, const QRectF &rect, int day, const QFont &font)
{
    const QStaticText &units = digit(day % 10, font);
    if (day < 10)
        return drawCentered(painter, rect, units);
    const QStaticText &tens = digit(day / 10, font);
    const qreal tensWidth = tens.size().width();
    // The pair is centred as one: two digits 6 wide around x = 20 start at 14 and 20.
    const QPointF topLeft(rect.center().x() - (tensWidth + units.size().width()) / 2,
                          rect.center().y() - units.size().height() / 2);
    painter.drawStaticText(topLeft, tens);
    painter.drawStaticText(topLeft + QPointF(tensWidth, 0), units);
}

const QStaticText &DayNumbers::digit(int value, const QFont &font)
{
    QStaticText &text = digits_[size_t(value)];
    // Empty text marks a digit not yet laid out. A later call with another font gets the old
    // layout, so the owner replaces the whole object when its font changes.
    if (text.text().isEmpty()) {
        text.setText(QString::number(value));
        text.setTextFormat(Qt::PlainText);
        text.prepare(QTransform(), font);
    }
    return text;
}

} // namespace controls
