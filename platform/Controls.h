#pragma once

#include <QFrame>
#include <QLabel>

// The few control kinds the windows need beyond Qt's own.
namespace platform {

// A label that reports a click anywhere in its rectangle, also beside its text.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool pressed_ = false;
};

// A straight line between two points of its parent, of a given colour and width.
class LineShape : public QWidget {
    Q_OBJECT
public:
    LineShape(QPoint from, QPoint to, int width, QColor colour, QWidget *parent);
    QPoint from() const { return from_; }
    QPoint to() const { return to_; }
    int lineWidth() const { return width_; }
    QColor colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPoint from_, to_;
    int width_;
    QColor colour_;
};

// A picture in a sunken border that sizes itself to the picture.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    static constexpr int kBorder = 2;
    PictureBox(const QPixmap &picture, QWidget *parent);
};

} // namespace platform
