/*
 * Turns a left press and release inside a label into one Click() signal, and draws two decorations
 * sized at construction: a filled bar for a line and a framed picture on white. The label's two
 * mouse handlers share pressed_, which carries the press over to the release.
 */
#include "Controls.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

void ClickLabel::mousePressEvent(QMouseEvent *event)
{
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click)
        emit Click();
}

LineShape::LineShape(QPoint from, QPoint to, int width, QColor colour, QWidget *parent)
    : QWidget(parent), from_(from), to_(to), width_(width), colour_(colour)
{
    const QRect span = QRect(from, to).normalized();
    // From (10, 20) to (110, 20) at width 3, span is 101 by 1 and the widget 102 by 4, starting at
    // y 19.
    setGeometry(span.x(), span.y() - width / 2, span.width() + 1, span.height() + width);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void LineShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), colour_);
}

PictureBox::PictureBox(const QPixmap &picture, QWidget *parent) : QLabel(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(kBorder);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setPixmap(picture);
    setFixedSize(picture.size() + QSize(2 * kBorder, 2 * kBorder));
}

} // namespace platform
