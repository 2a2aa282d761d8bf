// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include "core/Date.h"
#include "core/MonthGrid.h"

#include <QWidget>

#include <memory>
#include <optional>

class QStaticText;

namespace platform {
class Clock;
}

namespace controls {

// The month calendar: a grid of whole months that holds a current date and
// reports clicks on days. It sizes itself from its grid and its font; the
// window never sets its size.
class MonthView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(core::Date Value READ Value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(int monthColumns READ monthColumns WRITE setMonthColumns)
    Q_PROPERTY(int monthRows READ monthRows WRITE setMonthRows)

public:
    explicit MonthView(const platform::Clock &clock, QWidget *parent = nullptr);
    ~MonthView() override;

    core::Date Value() const { return value_; }
    void setValue(core::Date value);

    // First grid property: months side by side.
    int monthColumns() const { return grid_.columns(); }
    void setMonthColumns(int columns);
    // Second grid property: rows of months.
    int monthRows() const { return grid_.rows(); }
    void setMonthRows(int rows);

    const core::MonthGrid &grid() const { return grid_; }
    const platform::Clock &clock() const { return clock_; }

    // Pixel geometry of the grid: the one hit test and its inverse.
    std::optional<core::Date> cellAt(QPoint point) const;
    QRect cellRect(core::Date date) const;
    QRect blockRect(int block) const;
    QRect titleRect(int block) const;
    QRect weekdayRect(int block, int weekday) const;
    QRect previousArrowRect() const;
    QRect nextArrowRect() const;
    // Whether scrolling by `months` would show other months.
    bool canScroll(int months) const;

    // Shows the months before or after the ones in view, a grid's worth.
    void scrollMonths(int months);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static QFont defaultFont();

Q_SIGNALS:
    void DateClick(core::Date date);
    // Whenever Value changes, by the program, the mouse or the keyboard.
    void valueChanged(core::Date value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void setGrid(int columns, int rows);
    // Returns whether the months shown changed.
    bool showMonthsFrom(core::YearMonth first);
    void moveValueBy(int days);
    void moveValueByMonths(int months);
    void applySize();
    QSizeF blockSize() const;
    QRectF cellRectF(core::MonthGrid::Cell cell) const;
    QRectF titleRectF(int block) const;
    QRectF weekdayRectF(int block, int weekday) const;
    std::optional<core::MonthGrid::Cell> cellAtPoint(QPoint point) const;
    QRectF headerRectF(int block) const;
    void paintBlock(QPainter &painter, int block, const QRegion &dirty) const;
    void notifyAccessibility(bool monthsChanged);
    // Laid-out texts, kept so that repaints do no text layout of their own.
    const QStaticText &weekdayText(int weekday) const;
    const QStaticText &titleText(core::YearMonth month) const;

    struct TextCache;
    const platform::Clock &clock_;
    core::MonthGrid grid_;
    core::Date value_;
    std::optional<core::Date> pressedDate_;
    std::unique_ptr<TextCache> texts_;
};

} // namespace controls
