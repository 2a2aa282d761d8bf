// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "controls/MenuBarMoves.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace {

// A bar of three menus, as the main window has, with the moves watched.
struct Bar {
    explicit Bar(bool keyboardGaps)
    {
        for (const char *name : {"A", "B", "C"})
            window.menuBar()->addMenu(QString::fromLatin1(name))->addAction(QStringLiteral("item"));
        new controls::MenuBarMoves(window.menuBar(), keyboardGaps);
        window.show();
    }
    QMenu *menu(int index) const { return window.menuBar()->actions().at(index)->menu(); }

    QMainWindow window;
};

// What the desktop does to the program's keyboard.
void keyboardTo(QWindow *window)
{
    QWindowSystemInterface::handleWindowActivated(window);
    QWindowSystemInterface::flushWindowSystemEvents();
}

} // namespace

class TestMenuBarMoves : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The keyboard lost for a moment right after a key moved the bar to
    // the next menu (Wayland compositors between two popups): that menu
    // stays open and takes the next key. Anywhere else a lost keyboard
    // closes the menus as Qt closes them.
    void aMenuAMoveOpenedOutlastsTheGap_data()
    {
        QTest::addColumn<bool>("keyboardGaps");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<bool>("stays");
        QTest::newRow("a move, on a desktop with gaps") << true << true << true;
        QTest::newRow("a move, on a desktop without") << false << true << false;
        QTest::newRow("a menu opened from the bar") << true << false << false;
    }
    void aMenuAMoveOpenedOutlastsTheGap()
    {
        QFETCH(bool, keyboardGaps);
        QFETCH(bool, moved);
        QFETCH(bool, stays);
        Bar bar(keyboardGaps);
        QVERIFY(QTest::qWaitForWindowActive(&bar.window));
        bar.window.menuBar()->setActiveAction(bar.menu(0)->menuAction());
        QTRY_VERIFY(bar.menu(0)->isVisible());
        QMenu *open = bar.menu(0);
        if (moved) {
            QTest::keyClick(open, Qt::Key_Right);
            open = bar.menu(1);
            QTRY_VERIFY(open->isVisible());
        }
        keyboardTo(nullptr);
        QCOMPARE(QGuiApplication::applicationState(), Qt::ApplicationInactive);
        QCOMPARE(open->isVisible(), stays);
        keyboardTo(bar.window.windowHandle());
        if (!stays)
            return;
        QCOMPARE(QApplication::activePopupWidget(), open);
        QTest::keyClick(open, Qt::Key_Right);
        QTRY_VERIFY(bar.menu(2)->isVisible());
        QVERIFY(!open->isVisible());
    }

    // Held once: a later loss of the keyboard, or the desktop dismissing
    // the menu, closes it.
    void theHoldIsForTheGapAlone()
    {
        Bar bar(true);
        QVERIFY(QTest::qWaitForWindowActive(&bar.window));
        bar.window.menuBar()->setActiveAction(bar.menu(0)->menuAction());
        QTRY_VERIFY(bar.menu(0)->isVisible());
        QTest::keyClick(bar.menu(0), Qt::Key_Right);
        QTRY_VERIFY(bar.menu(1)->isVisible());
        keyboardTo(nullptr);
        QVERIFY(bar.menu(1)->isVisible());
        QCoreApplication::processEvents(); // the loss handled, back in the event loop
        keyboardTo(bar.window.windowHandle());
        keyboardTo(nullptr);
        QVERIFY(!bar.menu(1)->isVisible());
        QVERIFY(!QApplication::activePopupWidget());
    }
};

QTEST_MAIN(TestMenuBarMoves)
#include "tst_menubarmoves.moc"
