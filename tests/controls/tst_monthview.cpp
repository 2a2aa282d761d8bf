// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "app/FontSetup.h"
#include "controls/Fonts.h"
#include "controls/MonthView.h"
#include "tests/support/FakeServices.h"
#include "tests/support/Ink.h"

#include <QAccessible>
#include <QApplication>
#include <QBackingStore>
#include <QFontInfo>
#include <QMenu>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformbackingstore.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>

using controls::MonthView;
using core::Date;
using core::YearMonth;

namespace {

// The fake clocks are given this day as today, so dates, weekday names and cell positions can be
// written out in the checks. It is a Tuesday; with December's table beginning on Monday 30
// November, it falls in row 3, column 1, both counted from zero.
const Date kToday = Date::fromYmd(2026, 12, 22);

// The grids of the View menu: columns x rows.
void addTheFiveGrids()
{
    // Shared by two _data slots, so the size test and the navigation test run on the same grids. A
    // row is named by its number of months: 4 columns by 3 rows is "12".
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("3") << 3 << 1;
    QTest::newRow("6") << 3 << 2;
    QTest::newRow("9") << 3 << 3;
    QTest::newRow("12") << 4 << 3;
}

// Records what the calendar tells assistive technology.
class Announcements {
public:
    // Recording lasts from here to the destructor, so a test makes this object after its own setup
    // when the events of that setup must not be heard.
    Announcements()
    {
        current = this;
        // As when a screen reader listens: the platform's bridge is on.
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        // The handler is a plain function and the lambda can capture nothing, so it reaches the
        // recorder through the static pointer, which is set before the handler goes in.
        QAccessible::installUpdateHandler([](QAccessibleEvent *event) {
            // The name is read while the event is being delivered, not when a test asks: the event
            // is gone after this call, and the calendar may show other months by then.
            if (current)
                current->events.append({event->type(), nameOf(event)});
        });
    }
    // The handler comes out before the pointer is cleared and the list dies, so no later event is
    // written into a destroyed recorder.
    ~Announcements()
    {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
        QAccessible::installUpdateHandler(nullptr);
        current = nullptr;
    }
    // Keeps the order of arrival and repeats a name that was told twice, so a comparison with a
    // one-element list also proves that the event came once.
    QStringList namesOf(QAccessible::Event type) const
    {
        QStringList names;
        for (const auto &[kind, name] : events)
            if (kind == type)
                names << name;
        return names;
    }
    // The day names end in " г.", so the filter keeps the focus events for days and drops those
    // recorded with an empty name, such as the one for the table itself. An empty result therefore
    // means that no day was named, not that no focus event came.
    QStringList focusedNames() const { return namesOf(QAccessible::Focus).filter(QStringLiteral(" г.")); }
    QStringList selectedNames() const { return namesOf(QAccessible::Selection); }
    int count(QAccessible::Event type) const { return int(namesOf(type).size()); }
    void clear() { events.clear(); }

private:
    static QString nameOf(QAccessibleEvent *event)
    {
        // A negative child means that the event concerns the object itself. It is kept with an
        // empty name, so count() and namesOf() still see it.
        if (event->child() < 0)
            return {};
        QAccessibleInterface *child = event->accessibleInterface();
        return child ? child->text(QAccessible::Name) : QString();
    }
    // One pointer for the whole program: two recorders must not live at the same time, since the
    // second would take over the events and its end would stop the recording for both.
    static inline Announcements *current = nullptr;
    // Pairs of kind and name in the order heard; which event came last is part of what the tests
    // check.
    QList<std::pair<QAccessible::Event, QString>> events;
};

// The regions a widget is asked to repaint.
class PaintRecorder : public QObject {
public:
    // Paints are counted from here on, so a test that wants one action alone lets the earlier
    // painting finish first.
    explicit PaintRecorder(QWidget *widget) { widget->installEventFilter(this); }
    QRegion painted;
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Regions add up over several paint events, so a change repainted in two pieces is judged
        // as a whole.
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent *>(event)->region();
            ++paints;
        }
        // The event goes on to the widget. Returning true would swallow the paint, and the window
        // would keep its old pixels.
        return false;
    }
};

// What the window shows: the backing store, which partial repaints update,
// against a fresh render of the whole view.
QImage onScreen(QWidget &widget)
{
    // Needs a window that has been shown, for the backing store belongs to it. Format and pixel
    // ratio are brought to the same values here and in fullRender(), because comparing images with
    // QCOMPARE takes both into account and only the pixels should decide.
    QImage shown = widget.backingStore()->handle()->toImage().convertToFormat(QImage::Format_RGB32);
    shown.setDevicePixelRatio(1);
    return shown;
}

QImage fullRender(QWidget &widget)
{
    // grab() draws the whole widget anew by sending it a paint event. A PaintRecorder on the
    // widget counts that event too, so look at the recorder before calling this and reset it
    // afterwards.
    QImage full = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    full.setDevicePixelRatio(1);
    return full;
}

} // namespace

// A slot ending in _data fills the table for the slot of the same name, which then runs once per
// row. The tests build their own clock and view, so what passes from one to the next is the font
// substitutions alone.
class TestMonthView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerFontSubstitutions(); }

    void sizesItselfFromItsGrid_data() { addTheFiveGrids(); }
    void sizesItselfFromItsGrid()
    {
        QFETCH(int, columns);
        QFETCH(int, rows);
        fakes::Clock clock(kToday);
        QWidget parent;
        MonthView view(clock, &parent);
        // A pixel at 96 DPI is 1440 / 96 = 15 twips, hence 2475 / 15 = 165 and 2370 / 15 = 158.
        QCOMPARE(view.size(), QSize(165, 158)); // 2475 x 2370 twips at 96 DPI
        view.setMonthColumns(columns);
        QCOMPARE(view.width(), 165 * columns); // at once, before any event
        view.setMonthRows(rows);
        // The size grows by whole months: 4 columns by 3 rows give 660 x 474. No event loop runs
        // in this test, so the setters must resize the view themselves.
        QCOMPARE(view.size(), QSize(165 * columns, 158 * rows));
    }

    void defaultFontResolvesToTheSubstitute()
    {
        // The QFont holds what was asked for and QFontInfo the face that was found, so the size is
        // checked on the first, weight and family on the second.
        const QFont font = MonthView::defaultFont();
        const QFontInfo info(font);
        QCOMPARE(font.pointSizeF(), 8.25);
        QVERIFY(info.bold());
        // Qt keeps the substitutes' names in lower case, so the family found is lowered before the
        // lookup.
        QVERIFY2(QFont::substitutes(QStringLiteral("MS Sans Serif")).contains(info.family().toLower()),
                 qPrintable(info.family()));
    }

    // The days are drawn bold: the day numbers hold clearly more ink than
    // the same face gives at the regular weight. A bold face that the
    // rasteriser draws with the regular's one-pixel stems fails here.
    // The default size at 96, 144 and 192 DPI: Windows' fonts may be bold
    // at one pixel size and not another.
    void daysAreDrawnBold_data()
    {
        // The screen keeps its own DPI and the point size grows instead: 8.25 x 144 / 96 = 12.375
        // and 8.25 x 192 / 96 = 16.5.
        QTest::addColumn<double>("points");
        QTest::newRow("96 dpi") << 8.25;
        QTest::newRow("144 dpi") << 12.375;
        QTest::newRow("192 dpi") << 16.5;
    }

    void daysAreDrawnBold()
    {
        QFETCH(double, points);
        fakes::Clock clock(kToday);
        MonthView view(clock);
        // The default font as it is chosen for that size on the screen.
        QFont font = view.font();
        font.setPointSizeF(points);
        // The family is chosen for this very size, so the lookup is repeated for each row and not
        // taken over from the view's default font.
        font.setFamily(controls::installedBoldFamily(QStringLiteral("MS Sans Serif"), points));
        view.setFont(font);
        const QImage bold = view.grab().toImage();
        // Weight is the one thing changed between the two pictures. Family and size stay, so the
        // ratio measures boldness and not a different face.
        font.setWeight(QFont::Normal);
        view.setFont(font);
        const QImage normal = view.grab().toImage();
        // Black and grey alone: the day numbers, not the blue title, weekday
        // row and selection, nor the red mark of today.
        const double ratio = tests::neutralInk(bold) / tests::neutralInk(normal);
        const QString family = QFontInfo(font).family();
        // Two equal pictures give a ratio of 1.0 and fail; 1300 against 1000 gives 1.3 and passes.
        // The message names the face, since the result depends on the fonts installed.
        QVERIFY2(ratio > 1.2, qPrintable(QStringLiteral("%1 in %2").arg(ratio).arg(family)));
    }

    void hitTestAndInverseAgree()
    {
        fakes::Clock clock(kToday);
        MonthView view(clock);
        view.setMonthColumns(4);
        view.setMonthRows(3);
        int cells = 0;
        // Probes every third pixel both ways over the twelve months. Points on titles, headers and
        // margins give no date and are passed over.
        for (int y = 0; y < view.height(); y += 3)
            for (int x = 0; x < view.width(); x += 3)
                if (const auto date = view.cellAt({x, y})) {
                    // cellRect() answers with one rectangle per date, so this also fails if the
                    // same date can be hit in two different places of the grid.
                    QVERIFY(view.cellRect(*date).contains(QPoint(x, y)));
                    ++cells;
                }
        // Without this the test would pass if cellAt() never found a date, as the loop would then
        // check nothing.
        QVERIFY(cells > 0);
        QVERIFY(!view.cellAt({5, 5})); // the title
        // A date outside the months shown has no cell, and the null rectangle says so.
        QVERIFY(view.cellRect(Date::fromYmd(2030, 1, 1)).isNull());
    }

    void clickRaisesDateClickOnce()
    {
        fakes::Clock clock(kToday);
        MonthView view(clock);
        view.show();
        QSignalSpy clicks(&view, &MonthView::DateClick);
        // Not today, which is selected at the start, so the check of Value() below proves that the
        // click moved the selection.
        const Date day = Date::fromYmd(2026, 12, 10);
        QTest::mouseClick(&view, Qt::LeftButton, {}, view.cellRect(day).center());
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.at(0).at(0).value<Date>(), day);
        QCOMPARE(view.Value(), day);
        QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(3, 3)); // a margin: nothing
        QCOMPARE(clicks.count(), 1);
    }

    void clickOnANeighboursDayShowsItsMonth()
    {
        fakes::Clock clock(kToday);
        MonthView view(clock);
        view.show();
        const Date january = Date::fromYmd(2027, 1, 3); // greyed, last row of December
        // The cell is looked up before the click. Afterwards the grid starts in January, and the
        // same day stands in another place.
        QTest::mouseClick(&view, Qt::LeftButton, {}, view.cellRect(january).center());
        QCOMPARE(view.Value(), january);
        QVERIFY(view.grid().first() == (YearMonth{2027, 1}));
    }

    void keyboardMovesTheSelectionWithoutClicks_data()
    {
        // All rows start from Tuesday 22 December 2026. Up and down move by a week, 22 - 7 = 15
        // and 22 + 7 = 29; the page keys keep the day number and change the month; home and end go
        // to the 1st and the 31st.
        QTest::addColumn<int>("key");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("left") << int(Qt::Key_Left) << QDate(2026, 12, 21);
        QTest::newRow("right") << int(Qt::Key_Right) << QDate(2026, 12, 23);
        QTest::newRow("up") << int(Qt::Key_Up) << QDate(2026, 12, 15);
        QTest::newRow("down into January") << int(Qt::Key_Down) << QDate(2026, 12, 29);
        QTest::newRow("page up") << int(Qt::Key_PageUp) << QDate(2026, 11, 22);
        QTest::newRow("page down") << int(Qt::Key_PageDown) << QDate(2027, 1, 22);
        QTest::newRow("home") << int(Qt::Key_Home) << QDate(2026, 12, 1);
        QTest::newRow("end") << int(Qt::Key_End) << QDate(2026, 12, 31);
    }
    void keyboardMovesTheSelectionWithoutClicks()
    {
        QFETCH(int, key);
        QFETCH(QDate, expected);
        fakes::Clock clock(kToday);
        MonthView view(clock);
        QSignalSpy clicks(&view, &MonthView::DateClick);
        QSignalSpy changes(&view, &MonthView::valueChanged);
        QTest::keyClick(&view, Qt::Key(key));
        QCOMPARE(view.Value().toQDate(), expected);
        QVERIFY(view.grid().isShown(view.Value()));
        QCOMPARE(clicks.count(), 0);
        // One change for one key, even where the months shown move along with the selection as
        // they do for the page keys.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.first().first().value<Date>(), view.Value());
        view.setValue(view.Value()); // the same day again is no change
        QCOMPARE(changes.count(), 1);
    }

    void navigationStopsAtTheEnds_data() { addTheFiveGrids(); }
    void navigationStopsAtTheEnds()
    {
        QFETCH(int, columns);
        QFETCH(int, rows);
        fakes::Clock clock(kToday);
        MonthView view(clock);
        view.setMonthColumns(columns);
        view.setMonthRows(rows);
        // Starts next to the last date, so the first round already reaches the end and the
        // remaining ones push against it.
        view.setValue(Date::fromYmd(9999, 12, 30));
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(&view, Qt::Key_Right);
            QTest::keyClick(&view, Qt::Key_PageDown);
            // Scrolls by a whole grid, 12 months at a time for 4 x 3, so that the months shown are
            // pressed against the limit as well as the selection.
            view.scrollMonths(view.grid().blockCount());
        }
        QCOMPARE(view.Value(), Date::latest());
        // The last block, not the first, must hold December 9999: a grid of several months stops
        // with its end on the limit and shows no month beyond it.
        QVERIFY(view.grid().last() == (YearMonth{9999, 12}));
        // One jump from the latest years to the earliest; the rounds below repeat the test in the
        // other direction.
        view.setValue(Date::fromYmd(1753, 1, 2));
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(&view, Qt::Key_Left);
            QTest::keyClick(&view, Qt::Key_PageUp);
            view.scrollMonths(-view.grid().blockCount());
        }
        QCOMPARE(view.Value(), Date::earliest());
        QVERIFY(view.grid().first() == (YearMonth{1753, 1}));
    }

    void arrowsScrollAndWheelDoesNot()
    {
        fakes::Clock clock(kToday);
        MonthView view(clock);
        view.setMonthColumns(3);
        view.show();
        QTest::mouseClick(&view, Qt::LeftButton, {}, view.nextArrowRect().center());
        // An arrow scrolls by the number of months shown: December 2026 plus three is March 2027.
        QVERIFY(view.grid().first() == (YearMonth{2027, 3}));
        QTest::mouseClick(&view, Qt::LeftButton, {}, view.previousArrowRect().center());
        QVERIFY(view.grid().first() == (YearMonth{2026, 12}));
        // The arrows move the months alone. The selection stays on its day, even while that day
        // was scrolled out of view.
        QCOMPARE(view.Value(), kToday);

        // One notch downwards, sent straight to the view; the months shown must not move.
        QWheelEvent wheel(QPointF(50, 50), view.mapToGlobal(QPointF(50, 50)), {}, QPoint(0, -120), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &wheel);
        QVERIFY(view.grid().first() == (YearMonth{2026, 12}));
    }

    void isATableOfNamedDays()
    {
        fakes::Clock clock(kToday);
        MonthView view(clock);
        view.show();
        // The same interface is used to the end of the test, so it has to answer from the view's
        // present state after scrolling and after a change of grid.
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&view);
        QVERIFY(table);
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(table->text(QAccessible::Description), QStringLiteral("Декабрь 2026"));
        // Two arrows, one title, seven headers, 42 days.
        QCOMPARE(table->childCount(), 52);
        // Children come in a fixed order: the arrows at 0 and 1, the title at 2, the weekday
        // headers from 3 to 9, the days from 10 to 51, row by row.
        QAccessibleInterface *previous = table->child(0);
        QAccessibleInterface *next = table->child(1);
        QCOMPARE(previous->role(), QAccessible::Button);
        QCOMPARE(previous->text(QAccessible::Name), QStringLiteral("Предыдущие месяцы"));
        QCOMPARE(next->text(QAccessible::Name), QStringLiteral("Следующие месяцы"));
        QCOMPARE(next->rect().center(), view.mapToGlobal(view.nextArrowRect().center()));
        QCOMPARE(table->child(2)->role(), QAccessible::Heading);
        QCOMPARE(table->child(2)->text(QAccessible::Name), QStringLiteral("Декабрь 2026"));
        QCOMPARE(table->child(3)->role(), QAccessible::ColumnHeader);
        QCOMPARE(table->child(3)->text(QAccessible::Name), QStringLiteral("понедельник"));

        // The first day is the first cell of the table, not the 1st of the month: the neighbouring
        // month's days are children like the others.
        QAccessibleInterface *first = table->child(10);
        QCOMPARE(first->role(), QAccessible::Cell);
        QCOMPARE(first->text(QAccessible::Name), QStringLiteral("понедельник, 30 ноября 2026 г."));
        QCOMPARE(first->text(QAccessible::Description), QString());
        QAccessibleInterface *today = table->tableInterface()->cellAt(3, 1);
        QCOMPARE(today->text(QAccessible::Name), QStringLiteral("вторник, 22 декабря 2026 г."));
        QCOMPARE(today->text(QAccessible::Description), QStringLiteral("сегодня"));
        QCOMPARE(table->text(QAccessible::Value), QStringLiteral("22.12.2026"));
        QVERIFY(today->state().selected);
        QCOMPARE(today->rect().center(), view.mapToGlobal(view.cellRect(kToday).center()));
        // Child 32 is the same cell as row 3, column 1: 10 children before the days, plus 3 x 7 +
        // 1 = 22.
        QCOMPARE(table->indexOfChild(today), 32);
        // Pointers are compared, so child(), childAt() and cellAt() must hand out the same
        // interface object for one day.
        QCOMPARE(table->child(32), today);
        QCOMPARE(table->childAt(today->rect().center().x(), today->rect().center().y()), today);
        const QList<QAccessibleInterface *> headers = today->tableCellInterface()->columnHeaderCells();
        QCOMPARE(headers.size(), 1);
        QCOMPARE(headers.first()->text(QAccessible::Name), QStringLiteral("вторник"));

        // The arrows' press action scrolls as a click does.
        next->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(view.grid().first() == (YearMonth{2027, 1}));
        previous->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(view.grid().first() == (YearMonth{2026, 12}));

        view.setMonthColumns(3);
        // Three months side by side make one table of 3 x 7 = 21 columns.
        QCOMPARE(table->tableInterface()->columnCount(), 21);
        QCOMPARE(table->text(QAccessible::Description), QStringLiteral("Декабрь 2026 – Февраль 2027"));
        // Two arrows, three titles, 21 headers and the 90 days from December to February already
        // make 116, so the check does not depend on how many neighbouring days are shown.
        QVERIFY(table->childCount() > 100);
    }

    // A move within the months shown repaints the two days alone, the focus
    // leaving repaints the selected day alone, and either way the window
    // then shows what a full repaint draws (the variants: at fractional
    // device pixel ratios too, where a cell's edges fall inside pixels).
    void partialRepaintsDrawWhatAFullOneDoes_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("monthsStay");
        QTest::newRow("year, right onto today") << 4 << 3 << QDate(2026, 12, 21) << int(Qt::Key_Right) << true;
        QTest::newRow("year, left off today") << 4 << 3 << QDate(2026, 12, 22) << int(Qt::Key_Left) << true;
        // 3 September less a week is 27 August: from the first block of the third row to the last
        // block of the second, so the two cells to repaint lie far apart.
        QTest::newRow("year, up across a row of blocks") << 4 << 3 << QDate(2026, 9, 3) << int(Qt::Key_Up) << true;
        QTest::newRow("year, right into the next block") << 4 << 3 << QDate(2026, 2, 28) << int(Qt::Key_Right) << true;
        QTest::newRow("year, down in the first column") << 4 << 3 << QDate(2026, 5, 4) << int(Qt::Key_Down) << true;
        QTest::newRow("year, end of the month") << 4 << 3 << QDate(2026, 7, 1) << int(Qt::Key_End) << true;
        QTest::newRow("year, right past December") << 4 << 3 << QDate(2026, 12, 31) << int(Qt::Key_Right) << false;
        QTest::newRow("month, right") << 1 << 1 << QDate(2026, 12, 6) << int(Qt::Key_Right) << true;
        QTest::newRow("month, page down") << 1 << 1 << QDate(2026, 12, 6) << int(Qt::Key_PageDown) << false;
        QTest::newRow("9 months, left onto the first day") << 3 << 3 << QDate(2026, 4, 2) << int(Qt::Key_Left) << true;
    }
    void partialRepaintsDrawWhatAFullOneDoes()
    {
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(QDate, start);
        QFETCH(int, key);
        QFETCH(bool, monthsStay);
        fakes::Clock clock(kToday);
        MonthView view(clock);
        view.setValue(Date::fromYmd(2026, 1, 1)); // the grid starts in January
        view.setMonthColumns(columns);
        view.setMonthRows(rows);
        // Selects the starting day after the grid has its size. In the rows with a year or nine
        // months that day is already on view and the grid stays at January; a single month moves
        // to the day's own month.
        view.setValue(Date::fromQDate(start));
        const YearMonth first = view.grid().first();
        view.show();
        view.activateWindow();
        view.setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        // Waits until showing, activation and focus are all painted. Otherwise a late first paint
        // would reach the recorder below and be taken for the key's work.
        QTRY_COMPARE(onScreen(view), fullRender(view));
        const Date before = view.Value();

        PaintRecorder recorder(&view);
        QTest::keyClick(&view, Qt::Key(key));
        QTRY_VERIFY(recorder.paints > 0);
        // A repaint is only requested by the key and arrives through the event loop. The wait
        // above ends at the first one; this lets the others that are pending arrive before the
        // region is judged.
        QCoreApplication::processEvents();
        QCOMPARE(view.grid().first() == first, monthsStay);
        // The two days are the one left and the one reached. Both rectangles are taken in the grid
        // after the key, which is why they serve only where the months stay.
        const QRegion twoDays = QRegion(view.cellRect(before)) + QRegion(view.cellRect(view.Value()));
        if (monthsStay)
            QVERIFY2(recorder.painted.subtracted(twoDays).isEmpty(), "more than the two days repainted");
        else
            QCOMPARE(recorder.painted, QRegion(view.rect()));
        // Comes after the checks of the region, because the full render paints the view and adds
        // its whole area to the recorder.
        QCOMPARE(onScreen(view), fullRender(view));

        // Clears what the full render above has added. Without this the next wait would be over at
        // once and the region would hold the whole view.
        recorder.painted = {};
        recorder.paints = 0;
        view.clearFocus();
        QTRY_VERIFY(recorder.paints > 0);
        QCoreApplication::processEvents();
        QVERIFY(recorder.painted.subtracted(view.cellRect(view.Value())).isEmpty());
        QCOMPARE(onScreen(view), fullRender(view));
    }

    // What a screen reader is told: each row a key on the focused calendar,
    // the day then named by the focus event for its cell, whether the
    // months shown changed, and whether DateClick came.
    void keysAreAnnounced_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<bool>("monthsChanged");
        QTest::addColumn<bool>("clicked");
        QTest::newRow("right") << int(Qt::Key_Right) << "среда, 23 декабря 2026 г." << false << false;
        QTest::newRow("down") << int(Qt::Key_Down) << "вторник, 29 декабря 2026 г." << false << false;
        QTest::newRow("page down") << int(Qt::Key_PageDown) << "пятница, 22 января 2027 г." << true << false;
        QTest::newRow("home") << int(Qt::Key_Home) << "вторник, 1 декабря 2026 г." << false << false;
        // An empty name means that no day may be announced: space and return raise DateClick for
        // the day already selected and move nothing.
        QTest::newRow("space clicks the day") << int(Qt::Key_Space) << "" << false << true;
        QTest::newRow("return clicks the day") << int(Qt::Key_Return) << "" << false << true;
    }
    void keysAreAnnounced()
    {
        QFETCH(int, key);
        QFETCH(QString, focused);
        QFETCH(bool, monthsChanged);
        QFETCH(bool, clicked);
        fakes::Clock clock(kToday);
        MonthView view(clock);
        view.show();
        view.activateWindow();
        view.setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        QSignalSpy clicks(&view, &MonthView::DateClick);
        // Made after the window is active and the calendar focused, so what is heard comes from
        // the key alone.
        Announcements heard;
        QTest::keyClick(&view, Qt::Key(key));
        QCOMPARE(heard.focusedNames(), focused.isEmpty() ? QStringList{} : QStringList{focused});
        // A selection event must name the same day as the focus event, and there is none where the
        // focus did not move.
        QCOMPARE(heard.selectedNames(), heard.focusedNames());
        QCOMPARE(heard.count(QAccessible::TableModelChanged) > 0, monthsChanged);
        QCOMPARE(heard.count(QAccessible::DescriptionChanged) > 0, monthsChanged);
        QCOMPARE(clicks.count(), clicked ? 1 : 0);
        if (clicked)
            QCOMPARE(clicks.first().first().value<Date>(), kToday);
    }

    // The focus arriving at the calendar names the day, after the toolkit's
    // own focus event for the table: what a screen reader hears last is
    // the day, not the table.
    void theFocusArrivingNamesTheDayLast()
    {
        fakes::Clock clock(kToday);
        QWidget window;
        QPushButton other(&window);
        MonthView view(clock, &window);
        view.move(0, 40);
        window.show();
        window.activateWindow();
        // Gives the focus to the button first, so that setFocus() on the calendar below is a real
        // arrival.
        other.setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        Announcements heard;
        view.setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(!heard.focusedNames().isEmpty());
        QCOMPARE(heard.focusedNames(), QStringList{QStringLiteral("вторник, 22 декабря 2026 г.")});
        // Looks at all focus events, unfiltered. The table's own event has an empty name here, and
        // would be the last one if the order were wrong.
        QCOMPARE(heard.namesOf(QAccessible::Focus).last(), QStringLiteral("вторник, 22 декабря 2026 г."));
    }

    // While a menu holds the keyboard, QWidget still calls the calendar the
    // focus widget; a screen reader must not be told so, or it reads the
    // calendar over the menu. Nor are the days given row numbers: a screen
    // reader reads a whole table row on every change of row.
    void noFocusForTheCalendarUnderAMenu()
    {
        fakes::Clock clock(kToday);
        MonthView view(clock);
        view.show();
        view.activateWindow();
        view.setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&view);
        QAccessibleInterface *today = table->tableInterface()->cellAt(3, 1);
        // The counterpart of the checks under the menu: with the keyboard in the calendar, the
        // selected day does report the focus.
        QVERIFY(today->state().focused);
        QCOMPARE(today->tableCellInterface()->rowIndex(), -1);
        QCOMPARE(today->tableCellInterface()->columnIndex(), -1);

        QMenu menu;
        menu.addAction(QStringLiteral("3 месяца"));
        menu.popup(view.mapToGlobal(QPoint(0, 0)));
        QTRY_COMPARE(QApplication::activePopupWidget(), &menu);
        // Confirms the situation under test. If the calendar lost its focus to the menu, the
        // silence checked below would prove nothing.
        QVERIFY(view.hasFocus());
        Announcements heard;
        // Moves the selection while the menu is open. 23 December is the cell at row 3, column 2,
        // and neither an event nor its state may claim the focus.
        view.setValue(Date::fromYmd(2026, 12, 23));
        QCOMPARE(heard.focusedNames(), QStringList{});
        QVERIFY(!table->tableInterface()->cellAt(3, 2)->state().focused);
        QCOMPARE(table->focusChild(), nullptr);
        menu.close();
        QTRY_COMPARE(QApplication::activePopupWidget(), nullptr);
        // The focus comes back with the menu's closing and the window's
        // activation; each time it names the day.
        QTRY_VERIFY(!heard.focusedNames().isEmpty());
        // The number of announcements may vary, but each must name the 23rd, the day selected
        // under the menu, and none the 22nd.
        for (const QString &name : heard.focusedNames())
            QCOMPARE(name, QStringLiteral("среда, 23 декабря 2026 г."));
    }

    void aClickAndAViewChangeAreAnnounced()
    {
        fakes::Clock clock(kToday);
        MonthView view(clock);
        view.show();
        view.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        Announcements heard;
        QTest::mouseClick(&view, Qt::LeftButton, {}, view.cellRect(Date::fromYmd(2026, 12, 10)).center());
        // Asks that the day is among the names, not that it is the only one, unlike the check
        // after the change of grid.
        QVERIFY(heard.focusedNames().contains(QStringLiteral("четверг, 10 декабря 2026 г.")));
        heard.clear();
        view.setMonthColumns(3);
        // One change of the grid is told once, not once per month added.
        QCOMPARE(heard.count(QAccessible::TableModelChanged), 1);
        QCOMPARE(heard.count(QAccessible::DescriptionChanged), 1);
        // The selection has not changed, yet its day is named again, once, because the table
        // around it is a new one.
        QCOMPARE(heard.focusedNames(), QStringList{QStringLiteral("четверг, 10 декабря 2026 г.")});
    }
};

QTEST_MAIN(TestMonthView)
#include "tst_monthview.moc"
