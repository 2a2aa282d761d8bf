#include "LineShape.h"

#include <QPainter>

namespace controls {

LineShape::LineShape(QPoint from, QPoint to, int width, QColor colour, QWidget *parent)
    : QWidget(parent), from_(from), to_(to), width_(width), colour_(colour)
{
    const QRect span = QRect(from, to).normalized();
    setGeometry(span.x(), span.y() - width / 2, span.width() + 1, span.height() + width);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void LineShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), colour_);
}

} // namespace controls
