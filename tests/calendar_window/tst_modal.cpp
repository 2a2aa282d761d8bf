// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

// While the About window is open the main window takes no input, by real
// input (Qt blocks it) or by any other way in: a screen reader's press on a
// day, a title arrow or a menu item, or its opening of a menu.
#include "about_window/frmAbout.h"
#include "app/FontSetup.h"
#include "calendar_window/Form1.h"
#include "controls/MonthView.h"
#include "core/CalendarNames.h"
#include "tests/support/Controls.h"
#include "tests/support/FakeServices.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

using core::Date;

namespace {

const Date kToday = Date::fromYmd(2026, 12, 22);
const Date kDay = Date::fromYmd(2026, 12, 10);

// The accessible child of `parent` named `name`, searched depth first.
QAccessibleInterface *findNamed(QAccessibleInterface *parent, const QString &name)
{
    if (!parent)
        return nullptr;
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface *child = parent->child(i);
        if (!child)
            continue;
        if (child->text(QAccessible::Name) == name)
            return child;
        if (QAccessibleInterface *found = findNamed(child, name))
            return found;
    }
    return nullptr;
}

// What a screen reader can do to the main window: `action` on the
// accessible object named `name` (a menu item, a day, a title arrow).
void act(Form1 &form, const QString &name, const QString &action)
{
    QAccessibleInterface *target = findNamed(QAccessible::queryAccessibleInterface(&form), name);
    QVERIFY2(target, qPrintable(name));
    QAccessibleActionInterface *actions = target->actionInterface();
    QVERIFY2(actions && actions->actionNames().contains(action), qPrintable(name + ": " + action));
    actions->doAction(action);
}

// What the main window shows and holds, to see that nothing moved.
struct State {
    Date value;
    Date last;
    Date prev;
    int columns = 0;
    core::YearMonth first;
    qsizetype messages = 0;
    QStringList openMenus;

    static State of(const Form1 &form, const fakes::Services &fakes)
    {
        QStringList open;
        for (const QMenu *menu : form.findChildren<QMenu *>())
            if (menu->isVisible())
                open << menu->objectName();
        return {testing::calendarOf(form).Value(),
                form.lastClick(),
                form.prevClick(),
                testing::calendarOf(form).monthColumns(),
                testing::calendarOf(form).grid().first(),
                fakes.messages.shown.size(),
                open};
    }
    friend bool operator==(const State &, const State &) = default;
};

char *describe(const State &s)
{
    return qstrdup(qPrintable(QStringLiteral("value %1 last %2 prev %3 columns %4 first %5.%6 messages %7 menus %8")
                                  .arg(s.value.text(), s.last.text(), s.prev.text())
                                  .arg(s.columns)
                                  .arg(s.first.month)
                                  .arg(s.first.year)
                                  .arg(s.messages)
                                  .arg(s.openMenus.join(','))));
}

} // namespace

namespace QTest {
template <> char *toString(const State &s) { return describe(s); }
} // namespace QTest

class TestModal : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerFontSubstitutions(); }

    // Each row: what a screen reader presses on the main window.
    void aBlockedMainWindowTakesNoInput_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("action");
        const QString press = QAccessibleActionInterface::pressAction();
        const QString showMenu = QAccessibleActionInterface::showMenuAction();
        QTest::newRow("a day") << core::spokenDate(kDay) << press;
        QTest::newRow("the next months") << QStringLiteral("Следующие месяцы") << press;
        QTest::newRow("the months before") << QStringLiteral("Предыдущие месяцы") << press;
        QTest::newRow("a view") << QStringLiteral("3 месяца") << press;
        QTest::newRow("the report on the selected day") << QStringLiteral("по сей день") << press;
        QTest::newRow("the report on the clicks") << QStringLiteral("от и до...") << press;
        QTest::newRow("the About window again") << QStringLiteral("О программе") << press;
        QTest::newRow("opening a menu") << QStringLiteral("Сервис") << showMenu;
    }
    void aBlockedMainWindowTakesNoInput()
    {
        QFETCH(QString, name);
        QFETCH(QString, action);
        fakes::Services fakes(kToday);
        Form1 form(fakes.services);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const State before = State::of(form, fakes);
        bool ran = false;
        QTimer::singleShot(0, &form, [&] {
            // Closed however the checks end, so a failure cannot hang the test.
            const auto close = qScopeGuard([] {
                if (QWidget *modal = QApplication::activeModalWidget())
                    modal->close();
            });
            auto *about = qobject_cast<frmAbout *>(QApplication::activeModalWidget());
            QVERIFY(about);
            // A second modal window that the press opened despite all is
            // closed from its own loop, so that the check below can fail.
            bool secondModal = false;
            QTimer::singleShot(0, about, [about, &secondModal] {
                if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != about) {
                    secondModal = true;
                    modal->close();
                }
            });
            act(form, name, action);
            QApplication::processEvents(); // whatever the press set going
            QVERIFY(!secondModal);
            QCOMPARE(QApplication::activeModalWidget(), about);
            QCOMPARE(State::of(form, fakes), before);
            ran = true;
        });
        form.findChild<QAction *>(QStringLiteral("Н2"))->trigger();
        QVERIFY(ran);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!form.menuBar()->activeAction()); // the bar left as it was
    }

    // Once the About window has closed, the same presses act again.
    void theMainWindowTakesInputAgainOnceTheModalCloses()
    {
        fakes::Services fakes(kToday);
        Form1 form(fakes.services);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTimer::singleShot(0, &form, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        form.findChild<QAction *>(QStringLiteral("Н2"))->trigger();
        QVERIFY(!QApplication::activeModalWidget());

        const QString press = QAccessibleActionInterface::pressAction();
        act(form, core::spokenDate(kDay), press);
        QCOMPARE(testing::calendarOf(form).Value(), kDay);
        QCOMPARE(form.lastClick(), kDay);
        act(form, QStringLiteral("по сей день"), press);
        QCOMPARE(fakes.messages.shown.size(), 1);
        act(form, QStringLiteral("3 месяца"), press);
        QCOMPARE(testing::calendarOf(form).monthColumns(), 3);
        act(form, QStringLiteral("Следующие месяцы"), press);
        QCOMPARE(testing::calendarOf(form).grid().first(), (core::YearMonth{2027, 3}));
    }

    // The About window is blocked in its turn by a modal window over it.
    void aBlockedAboutWindowTakesNoInput()
    {
        fakes::Services fakes(kToday);
        QWidget owner;
        frmAbout about(fakes.services, &owner);
        auto *cmdOK = testing::control<QPushButton>(&about, "cmdOK");
        auto *cmdSysInfo = testing::control<QPushButton>(&about, "cmdSysInfo");
        auto *lblDescription = testing::control<QWidget>(&about, "lblDescription");
        auto *lblDisclaimer = testing::control<QWidget>(&about, "lblDisclaimer");
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QDialog box(&about);
        box.setModal(true);
        box.show();
        QCOMPARE(QApplication::activeModalWidget(), &box);
        const QString press = QAccessibleActionInterface::pressAction();
        for (QWidget *control : std::initializer_list<QWidget *>{cmdSysInfo, lblDescription, lblDisclaimer, cmdOK}) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
            QVERIFY(iface && iface->actionInterface());
            iface->actionInterface()->doAction(press);
        }
        // A button's press is a short animation before its click, which
        // comes after the modal window has gone: the press still counts as
        // made while the window was blocked.
        box.close();
        QCOMPARE(QApplication::activeModalWidget(), &about);
        QTRY_VERIFY(!cmdOK->isDown() && !cmdSysInfo->isDown());
        QApplication::processEvents();
        QVERIFY(fakes.messages.shown.isEmpty());
        QVERIFY(fakes.shell.requests.isEmpty());
        QVERIFY(about.isVisible());
        // Free again, the same presses act.
        QAccessible::queryAccessibleInterface(lblDescription)->actionInterface()->doAction(press);
        QCOMPARE(fakes.shell.requests.size(), 1);
        QAccessible::queryAccessibleInterface(cmdSysInfo)->actionInterface()->doAction(press);
        QTRY_COMPARE(fakes.messages.shown.size(), 1);
    }
};

QTEST_MAIN(TestModal)
#include "tst_modal.moc"
