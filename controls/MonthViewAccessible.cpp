// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "controls/MonthViewAccessible.h"

#include "commands/WindowCommands.h"
#include "controls/MonthView.h"
#include "core/CalendarNames.h"
#include "platform/Clock.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <vector>

namespace controls {

using core::Date;
using core::MonthGrid;
using core::YearMonth;

namespace {

// The table's children, in this order: the two title arrows, the month
// titles, the seven weekday headers, then the days shown.
constexpr int kArrows = 2;
// The headers are made once, for the first block, not for each block. With three blocks side by
// side the table has 21 columns but still seven header children.
constexpr int kHeaders = MonthGrid::kWeekdays;

// The calendar has the focus for a screen reader only while the keys reach
// it: its window active and no menu open over it. QWidget keeps the focus
// widget while a popup menu holds the keyboard.
bool calendarHasTheFocus(const MonthView *view)
{
    // The focused state of a day, focusChild() and the focus events all ask this one function, so
    // a screen reader gets the same answer from each.
    return view->hasFocus() && view->isActiveWindow() && !QApplication::activePopupWidget();
}

// Accessible rectangles are in screen coordinates. Only the corner needs mapping; the size is
// taken over as it is.
QRect onScreen(const MonthView *view, QRect local) { return {view->mapToGlobal(local.topLeft()), local.size()}; }

// What every part of the view (arrow, title, header, day) has in common:
// it belongs to the view, which may go away before a screen reader lets go
// of the part.
class MonthViewPart : public QAccessibleInterface {
public:
    explicit MonthViewPart(MonthView *view) : view_(view) { }

    // A part has no QObject of its own, so events about a day are sent for the view with the day's
    // child index, as notifyCurrentDay() does.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        const MonthView *view = view_.data();
        // The handle belongs to the top-level window and is null until that window has been
        // created natively.
        return view ? view->window()->windowHandle() : nullptr;
    }
    // Gives the table interface of the view, or null once the view is gone, so callers have to
    // test it.
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(view_.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    void setText(QAccessible::Text, const QString &) override { }

protected:
    // Turns null by itself when the view is destroyed. Methods that need the view read it into a
    // local and test that before use.
    QPointer<MonthView> view_;
};

// A title arrow: a button that shows the months before or after.
class Arrow : public MonthViewPart, public QAccessibleActionInterface {
public:
    Arrow(MonthView *view, bool forward) : MonthViewPart(view), forward_(forward) { }

    // An arrow that cannot scroll any further stays valid and only reports itself disabled; it is
    // invalid only without its view.
    bool isValid() const override { return view_; }
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return forward_ ? QStringLiteral("Следующие месяцы") : QStringLiteral("Предыдущие месяцы");
        return {};
    }
    QRect rect() const override
    {
        const MonthView *view = view_.data();
        return view ? onScreen(view, forward_ ? view->nextArrowRect() : view->previousArrowRect()) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        const MonthView *view = view_.data();
        // The arrow is tested with the same step that a press would use, so it is disabled just
        // when the view could not scroll that far.
        state.disabled = !view || !view->canScroll(step());
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast is needed because the action interface is a second base at another address than
        // this; the caller turns the void pointer straight back into that type.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        // An action from a screen reader calls in directly and not as a mouse or key event, so
        // Qt's own blocking of input under a modal window does not cover it and is checked here.
        if (MonthView *view = view_.data(); view && name == pressAction() && !commands::blockedByModal(view))
            view->scrollMonths(step());
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    int step() const
    {
        // A press moves by all the blocks shown: with six blocks the forward arrow gives 6 and the
        // back arrow -6. Without a view the step is 0.
        const MonthView *view = view_.data();
        const int months = view ? view->grid().blockCount() : 0;
        return forward_ ? months : -months;
    }
    bool forward_;
};

// A month block's title: "Декабрь 2026".
class Title : public MonthViewPart {
public:
    // A title stands for a place in the grid, not for a month. After scrolling, the same object
    // reads the new month, so only a smaller grid makes it invalid.
    Title(MonthView *view, int block) : MonthViewPart(view), block_(block) { }

    bool isValid() const override
    {
        const MonthView *view = view_.data();
        // A screen reader may still hold the title of a block that a smaller grid no longer has.
        // text() and rect() check this before they ask the view about the block.
        return view && block_ < view->grid().blockCount();
    }
    QString text(QAccessible::Text kind) const override
    {
        const MonthView *view = view_.data();
        if (kind == QAccessible::Name && isValid())
            return core::monthTitle(view->grid().monthOf(block_));
        return {};
    }
    QRect rect() const override
    {
        const MonthView *view = view_.data();
        return isValid() ? onScreen(view, view->titleRect(block_)) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Heading; }
    QAccessible::State state() const override { return {}; }

private:
    int block_;
};

// A weekday column header: "понедельник", over the first block's column.
class Header : public MonthViewPart {
public:
    Header(MonthView *view, int weekday) : MonthViewPart(view), weekday_(weekday) { }

    bool isValid() const override { return view_; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? core::weekdayLong(weekday_) : QString();
    }
    QRect rect() const override
    {
        const MonthView *view = view_.data();
        // Block 0 stands in for all blocks: a day in another block names this same header, whose
        // rectangle stays over the first block.
        return view ? onScreen(view, view->weekdayRect(0, weekday_)) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QAccessible::State state() const override { return {}; }

private:
    int weekday_;
};

class MonthViewAccessible;

// A day: named as it is said, today marked in the description; pressing it
// is clicking it. The date text of the selected day is the table's value.
class DayCell : public MonthViewPart, public QAccessibleTableCellInterface, public QAccessibleActionInterface {
public:
    DayCell(MonthView *view, const platform::Clock &clock, Date date) : MonthViewPart(view), clock_(clock), date_(date)
    { }

    bool isValid() const override
    {
        const MonthView *view = view_.data();
        // A cell is tied to its date, not to a place. While the day stays shown the cell remains
        // valid, even if scrolling moves it to another block, and rect() follows it.
        return view && view->grid().isShown(date_);
    }
    // The mark of today is worked out from the clock at each question and never stored, so a cell
    // that is kept past midnight still answers rightly.
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return core::spokenDate(date_);
        // A screen reader says the description after the name: only the
        // mark of today, so that each day is said once.
        if (kind == QAccessible::Description)
            return date_ == clock_.today() ? QStringLiteral("сегодня") : QString();
        return {};
    }
    QRect rect() const override
    {
        const MonthView *view = view_.data();
        return isValid() ? onScreen(view, view->cellRect(date_)) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.selectable = true;
        state.focusable = true;
        const MonthView *view = view_.data();
        // A day scrolled out of view reports itself invisible and leaves here, so it is never told
        // as selected or focused even when it is the current Value.
        if (!view || !view->grid().isShown(date_)) {
            state.invisible = true;
            return state;
        }
        state.selected = view->Value() == date_;
        // The keyboard focus belongs to the whole view; the selected day stands for it, so at most
        // one day is focused.
        state.focused = state.selected && calendarHasTheFocus(view);
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Each interface is a separate base with its own address, so each needs its own cast
        // before it becomes a void pointer.
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    // Table cell
    bool isSelected() const override
    {
        const MonthView *view = view_.data();
        return view && view->Value() == date_;
    }
    // Defined after MonthViewAccessible, because it needs the full type of the table to ask for a
    // header.
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    // A day has no row or column of its own to tell: a calendar is not a
    // list of rows, and a screen reader reads a whole table row whenever the
    // row changes (7 to 21 days on a move down). The table still finds each
    // day by row and column (cellAt), and the focus event names the day.
    int columnIndex() const override { return -1; }
    int rowIndex() const override { return -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

    // Action: pressing a day is clicking it.
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        // A cell can be held after its day has scrolled away; pressing it then does nothing, since
        // there is no such day on screen to click.
        MonthView *view = view_.data();
        if (name != pressAction() || !view || commands::blockedByModal(view) || !view->grid().isShown(date_))
            return;
        // The value is set before the signal, so a slot of DateClick that reads Value() already
        // finds the clicked day.
        view->setValue(date_);
        Q_EMIT view->DateClick(date_);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    Date date() const { return date_; }

private:
    std::pair<int, int> position() const
    {
        // Turns block, week and weekday into a table row and column, the inverse of
        // MonthViewAccessible::cellAt(). With two blocks side by side, block 3, week 2, weekday 4
        // is in column (3 % 2) * 7 + 4 = 11 and in row kWeeks + 2. A day without a cell, or a lost
        // view, gives -1 for both.
        const MonthView *view = view_.data();
        if (!view)
            return {-1, -1};
        const auto cell = view->grid().cellOf(date_);
        if (!cell)
            return {-1, -1};
        const int columns = view->grid().columns();
        const int row = (cell->block / columns) * MonthGrid::kWeeks + cell->week;
        const int column = (cell->block % columns) * MonthGrid::kWeekdays + cell->weekday;
        return {row, column};
    }

    // Held by reference, as the view holds it, so the clock must outlive the cells.
    const platform::Clock &clock_;
    Date date_;
};

class MonthViewAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit MonthViewAccessible(MonthView *view) : QAccessibleWidget(view, QAccessible::Table)
    {
        // Registering hands the part over to Qt's accessibility cache, which owns it from then on;
        // the table keeps only the id, to look the part up and to delete it later.
        auto keep = [this](QAccessibleInterface *part) {
            fixed_.push_back(QAccessible::registerAccessibleInterface(part));
        };
        // The order counts: child() takes fixed_[0] and fixed_[1] for the arrows, and header()
        // finds a weekday at kArrows + weekday. The titles come between them in child order but
        // are not in fixed_, as their number changes with the grid.
        keep(new Arrow(view, false));
        keep(new Arrow(view, true));
        for (int weekday = 0; weekday < kHeaders; ++weekday)
            keep(new Header(view, weekday));
    }

    ~MonthViewAccessible() override
    {
        // Qt's cache would keep the parts after the table is gone, so each registered id is given
        // back here: the fixed parts, then the titles and days made on demand.
        for (QAccessible::Id id : fixed_)
            QAccessible::deleteAccessibleInterface(id);
        for (QAccessible::Id id : std::as_const(titles_))
            QAccessible::deleteAccessibleInterface(id);
        for (QAccessible::Id id : std::as_const(cells_))
            QAccessible::deleteAccessibleInterface(id);
    }

    // The cast holds because factory() makes this interface for a MonthView only.
    MonthView *view() const { return static_cast<MonthView *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        // The base class answers for the rest, among them the widget's own action interface.
        return QAccessibleWidget::interface_cast(type);
    }

    // Qt's own actions of a widget (the focus) wait for the modal window too.
    void doAction(const QString &name) override
    {
        if (!commands::blockedByModal(view()))
            QAccessibleWidget::doAction(name);
    }

    QString text(QAccessible::Text kind) const override
    {
        // The value and the description are the two texts whose changes notifyMonthViewChanged()
        // announces: the date selected and the months in view.
        if (kind == QAccessible::Value)
            return view()->Value().text();
        if (kind == QAccessible::Description)
            return shownMonths();
        return QAccessibleWidget::text(kind);
    }

    // Children
    int childCount() const override { return firstDayIndex() + int(shownDates().size()); }
    QAccessibleInterface *child(int index) const override
    {
        // Child indexes run through arrows, titles, headers and days. With two blocks, 0 and 1 are
        // the arrows, 2 and 3 the titles, 4 to 10 the headers, and the days start at 11. Titles
        // and days are created when first asked for.
        if (index < 0)
            return nullptr;
        if (index < kArrows)
            return QAccessible::accessibleInterface(fixed_[size_t(index)]);
        if (index < kArrows + blocks())
            return titleFor(index - kArrows);
        if (index < firstDayIndex())
            return header(index - kArrows - blocks());
        const std::vector<Date> &dates = shownDates();
        const auto day = size_t(index - firstDayIndex());
        // An index past the last day gives null; the number of days depends on the months shown,
        // so an index from before a scroll may be too large.
        return day < dates.size() ? cellFor(dates[day]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // The few parts before the days are compared by pointer, which works because child()
        // returns the same registered object each time.
        for (int i = 0; i < firstDayIndex(); ++i)
            if (this->child(i) == child)
                return i;
        // Of this table's children only DayCell has the Cell role, and the cast below rests on
        // that, so a cell passed in has to come from this calendar. The day is then found by its
        // date, without walking through all the days.
        if (!child || child->role() != QAccessible::Cell)
            return -1;
        return dayIndex(static_cast<const DayCell *>(child)->date());
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // The point is in screen coordinates, like the rectangles of the parts. Arrows, titles and
        // headers are tried first; for a day the point is mapped into the view and given to the
        // view's own hit test.
        for (int i = 0; i < firstDayIndex(); ++i)
            if (QAccessibleInterface *part = child(i); part && part->rect().contains(x, y))
                return part;
        if (const auto date = view()->cellAt(view()->mapFromGlobal(QPoint(x, y))))
            return cellFor(*date);
        return nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        return calendarHasTheFocus(view()) ? cellFor(view()->Value()) : nullptr;
    }

    // The index of a day among the children, -1 when it is not shown.
    int dayIndex(Date date) const
    {
        // The days shown rise from the first cell to the last.
        const std::vector<Date> &dates = shownDates();
        // The search gives the first day not before the date, which may be a later one, so
        // equality is checked as well. With one block the days start at 2 + 1 + 7 = 10, and the
        // fifteenth day in the list has index 24.
        const auto it = std::lower_bound(dates.begin(), dates.end(), date);
        return it == dates.end() || *it != date ? -1 : firstDayIndex() + int(it - dates.begin());
    }

    QAccessibleInterface *header(int weekday) const
    {
        // The weekday must be from 0 to 6; a table column has to be reduced to that first.
        return QAccessible::accessibleInterface(fixed_[size_t(kArrows + weekday)]);
    }

    // Table
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    int columnCount() const override { return view()->grid().columns() * MonthGrid::kWeekdays; }
    // Rows and columns count every place in the grid, also those without a date, so rowCount() *
    // columnCount() can exceed the number of day children.
    int rowCount() const override { return view()->grid().rows() * MonthGrid::kWeeks; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        const MonthGrid &grid = view()->grid();
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
            return nullptr;
        // The quotients find the block and the remainders the place in it. With two blocks side by
        // side, row kWeeks + 2 and column 11 give block 1 * 2 + 1 = 3, week 2, weekday 4. A place
        // without a date gives null.
        const MonthGrid::Cell cell{(row / MonthGrid::kWeeks) * grid.columns() + column / MonthGrid::kWeekdays,
                                   row % MonthGrid::kWeeks, column % MonthGrid::kWeekdays};
        const auto date = grid.dateAt(cell);
        return date ? cellFor(*date) : nullptr;
    }
    // There is one Value, so at most one cell is selected, and none while that day is out of view.
    // selectedCells() relies on this before it makes a cell.
    int selectedCellCount() const override { return view()->grid().isShown(view()->Value()) ? 1 : 0; }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        if (!selectedCellCount())
            return {};
        return {cellFor(view()->Value())};
    }
    // The weekdays repeat in each block across, so columns 1 and 8 have the same name.
    QString columnDescription(int column) const override { return core::weekdayLong(column % MonthGrid::kWeekdays); }
    QString rowDescription(int) const override { return {}; }
    // The selection is a single date, so no row or column is ever selected, and requests to select
    // or unselect one are refused below.
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Qt calls this when a table model event is sent. There is nothing left to do, because prune()
    // has run before the reset event.
    void modelChange(QAccessibleTableModelChangeEvent *) override { }

    // Drops the cells of days no longer shown and the titles of blocks gone.
    void prune()
    {
        for (auto it = cells_.begin(); it != cells_.end();) {
            if (view()->grid().isShown(Date::fromJulianDay(it.key()))) {
                ++it;
            } else {
                // The id is given back while the iterator still points at it. erase() returns the
                // next entry, so this branch must not step on as well.
                QAccessible::deleteAccessibleInterface(it.value());
                it = cells_.erase(it);
            }
        }
        for (auto it = titles_.begin(); it != titles_.end();) {
            // Titles go by block number, so scrolling keeps them all; only a grid with fewer
            // blocks drops those at the end.
            if (it.key() < blocks()) {
                ++it;
            } else {
                QAccessible::deleteAccessibleInterface(it.value());
                it = titles_.erase(it);
            }
        }
    }

    QString shownMonths() const
    {
        const MonthGrid &grid = view()->grid();
        const QString first = core::monthTitle(grid.first());
        // A single month is named alone, otherwise the first and last are joined: two blocks from
        // December 2026 give "Декабрь 2026 – Январь 2027".
        return grid.blockCount() == 1 ? first : first + QStringLiteral(" – ") + core::monthTitle(grid.last());
    }

private:
    int blocks() const { return view()->grid().blockCount(); }
    // Grows with the number of blocks, 10 for one and 12 for three, so a day's index is good only
    // for the grid it was worked out with.
    int firstDayIndex() const { return kArrows + blocks() + kHeaders; }

    // The days shown in child order, worked out once for each grid and
    // months shown, not at each question a screen reader asks.
    const std::vector<Date> &shownDates() const
    {
        const MonthGrid &grid = view()->grid();
        // An empty optional equals no grid, so the first call always fills the list. The reference
        // returned is to the shared list, which is refilled once the grid differs.
        if (shownFor_ == grid)
            return shown_;
        shown_.clear();
        // Finishes one block before the next, which keeps the dates rising, as the binary search
        // in dayIndex() needs. Going by table rows would mix the weeks of blocks that stand side
        // by side.
        for (int block = 0; block < grid.blockCount(); ++block)
            for (int week = 0; week < MonthGrid::kWeeks; ++week)
                for (int weekday = 0; weekday < MonthGrid::kWeekdays; ++weekday)
                    if (const auto date = grid.dateAt({block, week, weekday}))
                        shown_.push_back(*date);
        shownFor_ = grid;
        return shown_;
    }

    QAccessibleInterface *titleFor(int block) const
    {
        // Made on the first request and then found again by its id, so that a screen reader sees
        // one lasting object for each block.
        if (const auto it = titles_.constFind(block); it != titles_.cend())
            return QAccessible::accessibleInterface(it.value());
        auto *title = new Title(view(), block);
        titles_.insert(block, QAccessible::registerAccessibleInterface(title));
        return title;
    }

    QAccessibleInterface *cellFor(Date date) const
    {
        // Looked up by day, so the children, the table and the focus all give the same object for
        // a date, and only days that were asked for get a cell.
        if (const auto it = cells_.constFind(date.julianDay()); it != cells_.cend())
            return QAccessible::accessibleInterface(it.value());
        auto *cell = new DayCell(view(), view()->clock(), date);
        cells_.insert(date.julianDay(), QAccessible::registerAccessibleInterface(cell));
        return cell;
    }

    // The two arrows, then the weekday headers; filled in the constructor and not changed
    // afterwards.
    std::vector<QAccessible::Id> fixed_;
    // Mutable, like the members below, because Qt's questions come through const methods and the
    // answers are created or cached on the way.
    mutable QHash<int, QAccessible::Id> titles_;
    mutable QHash<qint64, QAccessible::Id> cells_; // by Julian day
    mutable std::vector<Date> shown_;
    mutable std::optional<MonthGrid> shownFor_;
};

QList<QAccessibleInterface *> DayCell::columnHeaderCells() const
{
    // The parent is null when the view is gone, and the column is -1 when the day has no cell;
    // either gives an empty list. Column 11 leads to header 11 % 7 = 4, shared by all blocks.
    const auto *table = static_cast<const MonthViewAccessible *>(parent());
    const int column = position().second;
    if (!table || column < 0)
        return {};
    return {table->header(column % MonthGrid::kWeekdays)};
}

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    // Qt offers an object's class names from the most derived upwards, so a subclass of MonthView
    // gets this table too. Null leaves other classes to the other factories.
    if (className == QLatin1String("controls::MonthView") && object && object->isWidgetType())
        return new MonthViewAccessible(static_cast<MonthView *>(object));
    return nullptr;
}

MonthViewAccessible *accessibleOf(MonthView *view)
{
    // The cast is right only if factory() made the interface. Qt keeps the first interface it
    // creates for an object, so installMonthViewAccessibility() has to run before anything asks
    // about a view.
    return static_cast<MonthViewAccessible *>(QAccessible::queryAccessibleInterface(view));
}

} // namespace

void installMonthViewAccessibility()
{
    // The static is initialised once, so repeated calls install the factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

void notifyMonthViewChanged(MonthView *view, bool monthsChanged)
{
    // Without an assistive client there is nobody to tell, and leaving here avoids creating the
    // table and its parts for nothing.
    if (!QAccessible::isActive())
        return;
    MonthViewAccessible *table = accessibleOf(view);
    // Only a change of the months shown changes the table; a new selection
    // alone must not make a screen reader read every day again.
    if (monthsChanged) {
        // Comes before the events, since a client may ask for children while it handles them and
        // should not meet cells of days that are gone.
        table->prune();
        QAccessibleTableModelChangeEvent reset(view, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&reset);
        // The table's description is the range of months shown, so it has changed too.
        QAccessibleEvent months(view, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&months);
    }
    // Sent after the reset, because the child index in these events counts from the new list of
    // days.
    notifyCurrentDay(view);
    QAccessibleValueChangeEvent value(view, view->Value().text());
    QAccessible::updateAccessibility(&value);
}

void notifyCurrentDay(MonthView *view)
{
    if (!QAccessible::isActive())
        return;
    // As Qt's item views do for their current cell: the selection moves to
    // the day, and while the calendar has the focus so does the focus.
    const int day = accessibleOf(view)->dayIndex(view->Value());
    // The selected day may lie outside the months shown; it then has no child index to report.
    if (day < 0)
        return;
    QAccessibleEvent selection(view, QAccessible::Selection);
    selection.setChild(day);
    QAccessible::updateAccessibility(&selection);
    // Away from the calendar only the selection is reported; a focus event now would pull the
    // screen reader from the widget or menu in use.
    if (!calendarHasTheFocus(view))
        return;
    QAccessibleEvent focus(view, QAccessible::Focus);
    focus.setChild(day);
    QAccessible::updateAccessibility(&focus);
    // Names the same child as the focus event, for clients that follow the active descendant of a
    // focused container instead.
    QAccessibleEvent descendant(view, QAccessible::ActiveDescendantChanged);
    descendant.setChild(day);
    QAccessible::updateAccessibility(&descendant);
}

} // namespace controls
