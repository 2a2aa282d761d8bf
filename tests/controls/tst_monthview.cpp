#include "FakeServices.h"
#include "Fonts.h"
#include "MonthView.h"

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using core::Date;
using controls::MonthView;
using core::YearMonth;

namespace {

const Date kToday = Date::fromYmd(2026, 12, 22);

// The grids of the View menu: columns x rows.
void addTheFiveGrids()
{
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("3") << 3 << 1;
        QTest::newRow("6") << 3 << 2;
        QTest::newRow("9") << 3 << 3;
        QTest::newRow("12") << 4 << 3;
}

} // namespace

class TestMonthView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { controls::registerFontSubstitutions(); }

    void sizesItselfFromItsGrid_data() { addTheFiveGrids(); }
    void sizesItselfFromItsGrid()
    {
        QFETCH(int, columns);
        QFETCH(int, rows);
        fakes::Clock clock(kToday);
        QWidget parent;
        MonthView view(clock, &parent);
        QCOMPARE(view.size(), QSize(165, 158)); // 2475 x 2370 twips at 96 DPI
        view.setMonthColumns(columns);
        QCOMPARE(view.width(), 165 * columns); // at once, before any event
        view.setMonthRows(rows);
        QCOMPARE(view.size(), QSize(165 * columns, 158 * rows));
    }

    void defaultFontResolvesToTheSubstitute()
    {
        const QFont font = MonthView::defaultFont();
        const QFontInfo info(font);
        QCOMPARE(font.pointSizeF(), 8.25);
        QVERIFY(info.bold());
        QVERIFY2(info.family() == "Liberation Sans" || info.family() == "DejaVu Sans", qPrintable(info.family()));
    }

    void hitTestAndInverseAgree()
    {
        fakes::Clock clock(kToday);
        MonthView view(clock);
        view.setMonthColumns(4);
        view.setMonthRows(3);
        int cells = 0;
        for (int y = 0; y < view.height(); y += 3)
            for (int x = 0; x < view.width(); x += 3)
                if (const auto date = view.cellAt({x, y})) {
                    QVERIFY(view.cellRect(*date).contains(QPoint(x, y)));
                    ++cells;
                }
        QVERIFY(cells > 0);
        QVERIFY(!view.cellAt({5, 5})); // the title
        QVERIFY(view.cellRect(Date::fromYmd(2030, 1, 1)).isNull());
    }

    void clickRaisesDateClickOnce()
    {
        fakes::Clock clock(kToday);
        MonthView view(clock);
        view.show();
        QSignalSpy clicks(&view, &MonthView::DateClick);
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
        QTest::mouseClick(&view, Qt::LeftButton, {}, view.cellRect(january).center());
        QCOMPARE(view.Value(), january);
        QVERIFY(view.grid().first() == (YearMonth{2027, 1}));
    }

    void keyboardMovesTheSelectionWithoutClicks_data()
    {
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
        QTest::keyClick(&view, Qt::Key(key));
        QCOMPARE(view.Value().toQDate(), expected);
        QVERIFY(view.grid().isShown(view.Value()));
        QCOMPARE(clicks.count(), 0);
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
        view.setValue(Date::fromYmd(9999, 12, 30));
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(&view, Qt::Key_Right);
            QTest::keyClick(&view, Qt::Key_PageDown);
            view.scrollMonths(view.grid().blockCount());
        }
        QCOMPARE(view.Value(), Date::latest());
        QVERIFY(view.grid().last() == (YearMonth{9999, 12}));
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
        QVERIFY(view.grid().first() == (YearMonth{2027, 3}));
        QTest::mouseClick(&view, Qt::LeftButton, {}, view.previousArrowRect().center());
        QVERIFY(view.grid().first() == (YearMonth{2026, 12}));
        QCOMPARE(view.Value(), kToday);

        QWheelEvent wheel(QPointF(50, 50), view.mapToGlobal(QPointF(50, 50)), {}, QPoint(0, -120),
                          Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &wheel);
        QVERIFY(view.grid().first() == (YearMonth{2026, 12}));
    }

    void isATableOfNamedDays()
    {
        fakes::Clock clock(kToday);
        MonthView view(clock);
        view.show();
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&view);
        QVERIFY(table);
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(table->childCount(), 42);
        QAccessibleInterface *first = table->child(0);
        QCOMPARE(first->text(QAccessible::Name), QStringLiteral("30.11.2026"));
        QCOMPARE(first->role(), QAccessible::Cell);
        QAccessibleInterface *today = table->tableInterface()->cellAt(3, 1);
        QCOMPARE(today->text(QAccessible::Name), QStringLiteral("22.12.2026"));
        QVERIFY(today->state().selected);
        QCOMPARE(today->rect().center(), view.mapToGlobal(view.cellRect(kToday).center()));
        QCOMPARE(table->indexOfChild(today), 22);
        QCOMPARE(table->childAt(today->rect().center().x(), today->rect().center().y()), today);

        view.setMonthColumns(3);
        QCOMPARE(table->tableInterface()->columnCount(), 21);
        QVERIFY(table->childCount() > 90);
    }
};

QTEST_MAIN(TestMonthView)
#include "tst_monthview.moc"
