#include "MonthViewAccessible.h"

#include "MonthView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWindow>

#include <vector>

namespace controls {

namespace {

class DayCell : public QAccessibleInterface,
                public QAccessibleTableCellInterface,
                public QAccessibleActionInterface {
public:
    DayCell(MonthView *view, Date date) : view_(view), date_(date) {}

    bool isValid() const override { return view_ && view_->grid().isShown(date_); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(view_.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return date_.text();
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect local = view_->cellRect(date_);
        return {view_->mapToGlobal(local.topLeft()), local.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.selectable = true;
        state.focusable = true;
        const MonthView *view = view_.data();
        if (!view || !view->grid().isShown(date_)) {
            state.invisible = true;
            return state;
        }
        state.selected = view->Value() == date_;
        state.focused = state.selected && view->hasFocus();
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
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
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return position().second; }
    int rowIndex() const override { return position().first; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

    // Action: pressing a day is clicking it.
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        if (name != pressAction() || !isValid())
            return;
        view_->setValue(date_);
        emit view_->DateClick(date_);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    Date date() const { return date_; }

private:
    std::pair<int, int> position() const
    {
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

    QPointer<MonthView> view_;
    Date date_;
};

class MonthViewAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit MonthViewAccessible(MonthView *view) : QAccessibleWidget(view, QAccessible::Table) {}

    ~MonthViewAccessible() override
    {
        for (QAccessible::Id id : std::as_const(cells_))
            QAccessible::deleteAccessibleInterface(id);
    }

    MonthView *view() const { return static_cast<MonthView *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return view()->Value().text();
        return QAccessibleWidget::text(kind);
    }

    int childCount() const override { return int(shownDates().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const auto dates = shownDates();
        if (index < 0 || index >= int(dates.size()))
            return nullptr;
        return cellFor(dates[size_t(index)]);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child || child->role() != QAccessible::Cell)
            return -1;
        const Date date = static_cast<const DayCell *>(child)->date();
        const auto dates = shownDates();
        const auto it = std::find(dates.begin(), dates.end(), date);
        return it == dates.end() ? -1 : int(it - dates.begin());
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        if (const auto date = view()->cellAt(view()->mapFromGlobal(QPoint(x, y))))
            return cellFor(*date);
        return nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        return view()->hasFocus() ? cellFor(view()->Value()) : nullptr;
    }

    // Table
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    int columnCount() const override { return view()->grid().columns() * MonthGrid::kWeekdays; }
    int rowCount() const override { return view()->grid().rows() * MonthGrid::kWeeks; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        const MonthGrid &grid = view()->grid();
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
            return nullptr;
        const MonthGrid::Cell cell{(row / MonthGrid::kWeeks) * grid.columns() + column / MonthGrid::kWeekdays,
                                   row % MonthGrid::kWeeks, column % MonthGrid::kWeekdays};
        const auto date = grid.dateAt(cell);
        return date ? cellFor(*date) : nullptr;
    }
    int selectedCellCount() const override { return view()->grid().isShown(view()->Value()) ? 1 : 0; }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        if (!selectedCellCount())
            return {};
        return {cellFor(view()->Value())};
    }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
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
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

    // Drops the cells of days no longer shown.
    void prune()
    {
        for (auto it = cells_.begin(); it != cells_.end();) {
            if (view()->grid().isShown(Date(it.key()))) {
                ++it;
            } else {
                QAccessible::deleteAccessibleInterface(it.value());
                it = cells_.erase(it);
            }
        }
    }

private:
    std::vector<Date> shownDates() const
    {
        const MonthGrid &grid = view()->grid();
        std::vector<Date> dates;
        for (int block = 0; block < grid.blockCount(); ++block)
            for (int week = 0; week < MonthGrid::kWeeks; ++week)
                for (int weekday = 0; weekday < MonthGrid::kWeekdays; ++weekday)
                    if (const auto date = grid.dateAt({block, week, weekday}))
                        dates.push_back(*date);
        return dates;
    }

    QAccessibleInterface *cellFor(Date date) const
    {
        if (const auto it = cells_.constFind(date.serial()); it != cells_.cend())
            return QAccessible::accessibleInterface(it.value());
        auto *cell = new DayCell(view(), date);
        cells_.insert(date.serial(), QAccessible::registerAccessibleInterface(cell));
        return cell;
    }

    mutable QHash<double, QAccessible::Id> cells_;
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (className == QLatin1String("controls::MonthView") && object && object->isWidgetType())
        return new MonthViewAccessible(static_cast<MonthView *>(object));
    return nullptr;
}

} // namespace

void installMonthViewAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

void notifyMonthViewChanged(MonthView *view, bool monthsChanged)
{
    if (!QAccessible::isActive())
        return;
    // Only a change of the months shown changes the table; a new selection
    // alone must not make a screen reader read every day again.
    if (monthsChanged) {
        static_cast<MonthViewAccessible *>(QAccessible::queryAccessibleInterface(view))->prune();
        QAccessibleTableModelChangeEvent reset(view, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&reset);
    }
    QAccessibleValueChangeEvent value(view, view->Value().text());
    QAccessible::updateAccessibility(&value);
}

} // namespace controls
