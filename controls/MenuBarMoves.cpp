// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "controls/MenuBarMoves.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QMenu>
#include <QMenuBar>

namespace controls {

namespace {

// QT_LOGGING_RULES="tarvelia.menus.debug=true" (with qt.qpa.wayland* for the
// compositor's side) tells what the moves meet on a desktop.
Q_LOGGING_CATEGORY(lcMenus, "tarvelia.menus", QtWarningMsg)

// Passes every accessibility event on but a bar's focus on a title while
// the bar moves between menus. Qt offers no way to hand an event on to its
// own bridge from a handler: the handler steps aside for the call.
void leaveOutTitleFocusOnMoves(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::Focus)
        if (auto *bar = qobject_cast<QMenuBar *>(event->object()))
            if (auto *moves = bar->findChild<MenuBarMoves *>(QString(), Qt::FindDirectChildrenOnly);
                moves && moves->moving())
                return;
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(leaveOutTitleFocusOnMoves);
}

} // namespace

MenuBarMoves::MenuBarMoves(QMenuBar *bar, bool keyboardGaps) : QObject(bar), bar_(bar), keyboardGaps_(keyboardGaps)
{
    QAccessible::installUpdateHandler(leaveOutTitleFocusOnMoves);
    const auto actions = bar->actions();
    for (QAction *action : actions)
        if (QMenu *menu = action->menu())
            watch(menu);
}

bool MenuBarMoves::moving() const { return !leaving_.isNull(); }

void MenuBarMoves::watch(QMenu *menu)
{
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { shown(menu); });
    connect(menu, &QMenu::aboutToHide, this, [this, menu] { hidden(menu); });
    menu->installEventFilter(this);
}

void MenuBarMoves::shown(QMenu *menu)
{
    // A menu that opens while the one before closes in the same event is
    // a move along the bar.
    arriving_ = leaving_ && leaving_ != menu ? menu : nullptr;
    if (arriving_)
        qCDebug(lcMenus) << "moved to" << menu->objectName();
}

void MenuBarMoves::hidden(QMenu *menu)
{
    if (menu == arriving_)
        arriving_ = nullptr;
    leaving_ = menu;
    QMetaObject::invokeMethod(
        this, [this] { leaving_ = nullptr; }, Qt::QueuedConnection);
}

bool MenuBarMoves::keepOpen(QObject *watched)
{
    if (!keyboardGaps_ || watched != arriving_)
        return false;
    if (!holding_) {
        // Only a close that comes with the loss of the keyboard; the
        // compositor's own dismissal comes while the program is active.
        if (QGuiApplication::applicationState() == Qt::ApplicationActive)
            return false;
        holding_ = true;
        qCDebug(lcMenus) << "keeping" << watched->objectName() << "open while the keyboard is away";
        QMetaObject::invokeMethod(
            this,
            [this] {
                holding_ = false;
                arriving_ = nullptr; // once: a later loss is a real one
            },
            Qt::QueuedConnection);
    }
    return true;
}

bool MenuBarMoves::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Close:
        if (keepOpen(watched)) {
            event->ignore();
            return true;
        }
        break;
    case QEvent::KeyPress:
        // The user's next key reached the menu: the compositor gave it the
        // keyboard, and what comes after this is no longer the move's.
        if (watched == arriving_ && !holding_)
            arriving_ = nullptr;
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace controls
