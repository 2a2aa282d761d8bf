// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "controls/MonthView.h"

#include "controls/Fonts.h"
#include "controls/LaidOutText.h"
#include "controls/MonthViewAccessible.h"
#include "controls/WidgetTwips.h"
#include "core/CalendarNames.h"
#include "platform/Clock.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStaticText>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>

namespace controls {

using core::Date;
using core::MonthGrid;
using core::YearMonth;

namespace {

// One month block at the default font, in twips: the block is 2475 x 2370,
// made of a margin, the title, the weekday row and six weeks.
constexpr double kBlockWidth = 2475;
constexpr double kBlockHeight = 2370;
constexpr double kMargin = 30;
constexpr double kTitleHeight = 360;
constexpr double kWeekdayHeight = 270;
constexpr double kDayWidth = 345;
constexpr double kDayHeight = 285;
static_assert(2 * kMargin + MonthGrid::kWeekdays * kDayWidth == kBlockWidth);
static_assert(kMargin + kTitleHeight + kWeekdayHeight + MonthGrid::kWeeks * kDayHeight == kBlockHeight);

constexpr double kDefaultPointSize = 8.25;

const QColor kTitleBackground(0x3a, 0x6e, 0xa5);
const QColor kTitleText(Qt::white);
const QColor kWeekdayText(0x3a, 0x6e, 0xa5);
const QColor kOtherMonthText(0x9a, 0x9a, 0x9a);
const QColor kTodayMark(0xc6, 0x28, 0x28);
const QColor kSelectedFocused(0x3a, 0x6e, 0xa5);
const QColor kSelectedUnfocused(0xc5, 0xd6, 0xea);

// `text` laid out in `font` the first time it is asked for, from `make`;
// as it was ever after.
template <typename MakeText> const QStaticText &prepared(QStaticText &text, const QFont &font, MakeText make)
{
    if (text.text().isEmpty()) {
        text.setText(make());
        text.setTextFormat(Qt::PlainText);
        text.prepare(QTransform(), font);
    }
    return text;
}

} // namespace

// Laid-out texts, kept so that repaints do no text layout of their own;
// dropped when the font changes.
struct MonthView::TextCache {
    DayNumbers days;
    std::array<QStaticText, 7> weekdays;
    QHash<int, QStaticText> titles;
};

MonthView::MonthView(const platform::Clock &clock, QWidget *parent)
    : QWidget(parent),
      clock_(clock),
      grid_(1, 1, YearMonth::of(clock.today())),
      value_(clock.today()),
      texts_(std::make_unique<TextCache>())
{
    installMonthViewAccessibility();
    setFont(defaultFont());
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Календарь"));
    applySize();
}

MonthView::~MonthView() = default;

QFont MonthView::defaultFont()
{
    QFont font(installedBoldFamily(QStringLiteral("MS Sans Serif"), kDefaultPointSize));
    font.setPointSizeF(kDefaultPointSize);
    font.setWeight(QFont::Bold);
    // The substitutes hold every letter the calendar draws; without merging,
    // Qt skips the costly fallback query for other faces at start-up.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

void MonthView::setValue(Date value)
{
    // Outside the calendar's range the nearest end is taken; a time of day is dropped.
    const Date previous = value_;
    value_ = std::clamp(Date(std::floor(value.serial())), Date::earliest(), Date::latest());
    const bool monthsChanged = showMonthsFrom(grid_.firstShowing(value_));
    // Within the months shown only the two days change: a keyboard move in
    // the year view must not repaint its twelve months.
    if (!monthsChanged && value_ != previous) {
        update(cellRect(previous));
        update(cellRect(value_));
    }
    notifyAccessibility(monthsChanged);
    if (value_ != previous)
        Q_EMIT valueChanged(value_);
}

void MonthView::setMonthColumns(int columns) { setGrid(columns, grid_.rows()); }
void MonthView::setMonthRows(int rows) { setGrid(grid_.columns(), rows); }

void MonthView::setGrid(int columns, int rows)
{
    // The new size first, then where it must start to keep the selection in view.
    const MonthGrid resized(std::clamp(columns, 1, 12), std::clamp(rows, 1, 12), grid_.first());
    grid_ = MonthGrid(resized.columns(), resized.rows(), resized.firstShowing(value_));
    applySize();
    update();
    notifyAccessibility(true);
}

bool MonthView::showMonthsFrom(YearMonth first)
{
    if (first == grid_.first())
        return false;
    grid_ = MonthGrid(grid_.columns(), grid_.rows(), first);
    update();
    return true;
}

void MonthView::scrollMonths(int months)
{
    if (showMonthsFrom(grid_.clampFirst(grid_.first().plus(months))))
        notifyAccessibility(true);
}

QSizeF MonthView::blockSize() const
{
    const double dpi = controls::dpiOf(this);
    const double scale = font().pointSizeF() > 0 ? font().pointSizeF() / kDefaultPointSize : 1.0;
    return {core::twipsToPixelsF(kBlockWidth, dpi) * scale, core::twipsToPixelsF(kBlockHeight, dpi) * scale};
}

QSize MonthView::sizeHint() const
{
    const QSizeF block = blockSize();
    return {int(std::lround(block.width() * grid_.columns())), int(std::lround(block.height() * grid_.rows()))};
}

void MonthView::applySize()
{
    // Fixed, so the next read of width() and height() already gives the
    // new grid's size, whatever layout holds the view.
    setFixedSize(sizeHint());
}

QRect MonthView::blockRect(int block) const
{
    const QSizeF size = blockSize();
    const int column = block % grid_.columns();
    const int row = block / grid_.columns();
    return QRectF(column * size.width(), row * size.height(), size.width(), size.height()).toAlignedRect();
}

QRectF MonthView::cellRectF(MonthGrid::Cell cell) const
{
    const QSizeF size = blockSize();
    const double unit = size.width() / kBlockWidth; // pixels per twip at this font
    const double x = (cell.block % grid_.columns()) * size.width() + (kMargin + cell.weekday * kDayWidth) * unit;
    const double y = (cell.block / grid_.columns()) * size.height()
        + (kMargin + kTitleHeight + kWeekdayHeight + cell.week * kDayHeight) * unit;
    return {x, y, kDayWidth * unit, kDayHeight * unit};
}

std::optional<MonthGrid::Cell> MonthView::cellAtPoint(QPoint point) const
{
    const QSizeF size = blockSize();
    if (point.x() < 0 || point.y() < 0)
        return std::nullopt;
    const int column = int(point.x() / size.width());
    const int row = int(point.y() / size.height());
    if (column >= grid_.columns() || row >= grid_.rows())
        return std::nullopt;
    const double unit = size.width() / kBlockWidth;
    const double inX = (point.x() - column * size.width()) / unit - kMargin;
    const double inY = (point.y() - row * size.height()) / unit - (kMargin + kTitleHeight + kWeekdayHeight);
    if (inX < 0 || inY < 0)
        return std::nullopt;
    const int weekday = int(inX / kDayWidth);
    const int week = int(inY / kDayHeight);
    if (weekday >= MonthGrid::kWeekdays || week >= MonthGrid::kWeeks)
        return std::nullopt;
    return MonthGrid::Cell{row * grid_.columns() + column, week, weekday};
}

std::optional<Date> MonthView::cellAt(QPoint point) const
{
    if (const auto cell = cellAtPoint(point))
        return grid_.dateAt(*cell);
    return std::nullopt;
}

QRect MonthView::cellRect(Date date) const
{
    if (const auto cell = grid_.cellOf(date))
        return cellRectF(*cell).toAlignedRect();
    return {};
}

QRect MonthView::previousArrowRect() const
{
    const QRect block = blockRect(0);
    const double unit = blockSize().width() / kBlockWidth;
    return QRectF(block.x() + kMargin * unit, block.y() + kMargin * unit, kTitleHeight * unit, kTitleHeight * unit)
        .toAlignedRect();
}

QRect MonthView::nextArrowRect() const
{
    const QRect block = blockRect(grid_.columns() - 1);
    const double unit = blockSize().width() / kBlockWidth;
    return QRectF(block.right() + 1 - (kMargin + kTitleHeight) * unit, block.y() + kMargin * unit, kTitleHeight * unit,
                  kTitleHeight * unit)
        .toAlignedRect();
}

QRectF MonthView::headerRectF(int block) const
{
    // Everything a block draws above its days: title, arrows, weekdays, rule.
    const QRect box = blockRect(block);
    const double unit = blockSize().width() / kBlockWidth;
    return {double(box.x()), double(box.y()), double(box.width()),
            (kMargin + kTitleHeight + kWeekdayHeight) * unit + 1};
}

void MonthView::paintEvent(QPaintEvent *event)
{
    // Painted under Qt's clip to the dirty region; what lies wholly outside
    // it is skipped, so a partial repaint draws the same pixels as a full one.
    const QRegion &dirty = event->region();
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
    for (int block = 0; block < grid_.blockCount(); ++block) {
        if (dirty.intersects(blockRect(block)))
            paintBlock(painter, block, dirty);
    }

    auto arrow = [&](QRect box, bool pointsLeft, bool enabled) {
        const QPointF c = QRectF(box).center();
        const double h = box.height() * 0.22;
        const double w = h * 0.9;
        const QPointF tip = pointsLeft ? QPointF(c.x() - w, c.y()) : QPointF(c.x() + w, c.y());
        const double baseX = pointsLeft ? c.x() + w : c.x() - w;
        const QPointF points[3] = {tip, {baseX, c.y() - h}, {baseX, c.y() + h}};
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(enabled ? kTitleText : kTitleText.darker(160));
        painter.drawPolygon(points, 3);
        painter.setRenderHint(QPainter::Antialiasing, false);
    };
    if (dirty.intersects(previousArrowRect()))
        arrow(previousArrowRect(), true, canScroll(-1));
    if (dirty.intersects(nextArrowRect()))
        arrow(nextArrowRect(), false, canScroll(1));
}

QRectF MonthView::titleRectF(int block) const
{
    const QRect box = blockRect(block);
    const double unit = blockSize().width() / kBlockWidth;
    return {box.x() + kMargin * unit, box.y() + kMargin * unit, (kBlockWidth - 2 * kMargin) * unit,
            kTitleHeight * unit};
}

QRectF MonthView::weekdayRectF(int block, int weekday) const
{
    const QRect box = blockRect(block);
    const double unit = blockSize().width() / kBlockWidth;
    return {box.x() + (kMargin + weekday * kDayWidth) * unit, titleRectF(block).bottom(), kDayWidth * unit,
            kWeekdayHeight * unit};
}

QRect MonthView::titleRect(int block) const { return titleRectF(block).toAlignedRect(); }

QRect MonthView::weekdayRect(int block, int weekday) const { return weekdayRectF(block, weekday).toAlignedRect(); }

bool MonthView::canScroll(int months) const { return !(grid_.clampFirst(grid_.first().plus(months)) == grid_.first()); }

void MonthView::paintBlock(QPainter &painter, int block, const QRegion &dirty) const
{
    const double unit = blockSize().width() / kBlockWidth;
    painter.setFont(font());

    if (dirty.intersects(headerRectF(block).toAlignedRect())) {
        const QRectF title = titleRectF(block);
        painter.fillRect(title, kTitleBackground);
        painter.setPen(kTitleText);
        drawCentered(painter, title, titleText(grid_.monthOf(block)));

        const double weekdayTop = title.bottom();
        painter.setPen(kWeekdayText);
        for (int weekday = 0; weekday < MonthGrid::kWeekdays; ++weekday)
            drawCentered(painter, weekdayRectF(block, weekday), weekdayText(weekday));
        const double ruleY = std::floor(weekdayTop + kWeekdayHeight * unit) - 1;
        painter.drawLine(QPointF(title.left() + 2, ruleY), QPointF(title.right() - 2, ruleY));
    }

    const Date today = clock_.today();
    const bool focused = hasFocus();
    for (int week = 0; week < MonthGrid::kWeeks; ++week) {
        for (int weekday = 0; weekday < MonthGrid::kWeekdays; ++weekday) {
            const MonthGrid::Cell cell{block, week, weekday};
            const auto date = grid_.dateAt(cell);
            if (!date)
                continue;
            const QRectF box = cellRectF(cell);
            if (!dirty.intersects(box.toAlignedRect().adjusted(-1, -1, 1, 1)))
                continue;
            const QRectF rect = box.adjusted(1, 0.5, -1, -0.5);
            QColor text = grid_.isOwnMonth(cell, *date) ? QColor(Qt::black) : kOtherMonthText;
            if (*date == value_) {
                painter.fillRect(rect, focused ? kSelectedFocused : kSelectedUnfocused);
                if (focused)
                    text = Qt::white;
            }
            if (*date == today) {
                painter.setPen(QPen(kTodayMark, 1));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(rect.adjusted(0, 0, -1, -1));
            }
            painter.setPen(text);
            texts_->days.draw(painter, rect, date->toQDate().day(), font());
        }
    }
}

const QStaticText &MonthView::weekdayText(int weekday) const
{
    return prepared(texts_->weekdays[size_t(weekday)], font(), [weekday] { return core::weekdayShort(weekday); });
}

const QStaticText &MonthView::titleText(YearMonth month) const
{
    QHash<int, QStaticText> &titles = texts_->titles;
    if (titles.size() > 64 && !titles.contains(month.ordinal()))
        titles.clear(); // scrolling far must not grow it without end
    return prepared(titles[month.ordinal()], font(), [month] { return core::monthTitle(month); });
}

void MonthView::mousePressEvent(QMouseEvent *event)
{
    pressedDate_.reset();
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const QPoint point = event->position().toPoint();
    if (previousArrowRect().contains(point))
        return scrollMonths(-grid_.blockCount());
    if (nextArrowRect().contains(point))
        return scrollMonths(grid_.blockCount());
    pressedDate_ = cellAt(point);
}

void MonthView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !pressedDate_)
        return QWidget::mouseReleaseEvent(event);
    const auto released = cellAt(event->position().toPoint());
    const auto pressed = pressedDate_;
    pressedDate_.reset();
    // A click is a press and a release on the same day.
    if (released != pressed)
        return;
    setValue(*released);
    Q_EMIT DateClick(*released);
}

void MonthView::moveValueBy(int days) { setValue(value_.addDays(days)); }

void MonthView::moveValueByMonths(int months)
{
    const QDate current = value_.toQDate();
    setValue(Date::fromQDate(current.addMonths(months)));
}

void MonthView::keyPressEvent(QKeyEvent *event)
{
    // Arrows, Page keys, Home and End move the selection and never raise
    // DateClick; Space or Return on the day is a click on it, as on a button.
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: Q_EMIT DateClick(value_); break;
    case Qt::Key_Left: moveValueBy(-1); break;
    case Qt::Key_Right: moveValueBy(1); break;
    case Qt::Key_Up: moveValueBy(-MonthGrid::kWeekdays); break;
    case Qt::Key_Down: moveValueBy(MonthGrid::kWeekdays); break;
    case Qt::Key_PageUp: moveValueByMonths(-1); break;
    case Qt::Key_PageDown: moveValueByMonths(1); break;
    case Qt::Key_Home: moveValueBy(1 - value_.toQDate().day()); break;
    case Qt::Key_End: moveValueBy(value_.toQDate().daysInMonth() - value_.toQDate().day()); break;
    default: return QWidget::keyPressEvent(event);
    }
    event->accept();
}

void MonthView::wheelEvent(QWheelEvent *event)
{
    // A stray wheel turn must not carry the user away from the months in view.
    event->accept();
}

void MonthView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        *texts_ = {};
        applySize();
    }
    QWidget::changeEvent(event);
}

void MonthView::focusInEvent(QFocusEvent *event)
{
    // Only the selected day is drawn differently with the focus; QWidget's
    // own handler would repaint the whole view.
    update(cellRect(value_));
    event->accept();
    // Told once the focus change is over: after the toolkit's own focus
    // event for the calendar, so that the day is what a screen reader says
    // last, and only if no menu has opened meanwhile (moving from one menu
    // to the next gives the focus back to the calendar for a moment).
    QMetaObject::invokeMethod(
        this, [this] { notifyCurrentDay(this); }, Qt::QueuedConnection);
}

void MonthView::focusOutEvent(QFocusEvent *event)
{
    update(cellRect(value_));
    event->accept();
}

void MonthView::notifyAccessibility(bool monthsChanged) { notifyMonthViewChanged(this, monthsChanged); }

} // namespace controls
