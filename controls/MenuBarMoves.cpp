// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "controls/MenuBarMoves.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>

namespace controls {

namespace {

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

MenuBarMoves::MenuBarMoves(QMenuBar *bar) : QObject(bar), bar_(bar)
{
    QAccessible::installUpdateHandler(leaveOutTitleFocusOnMoves);
    const auto actions = bar->actions();
    for (QAction *action : actions)
        if (QMenu *menu = action->menu())
            watch(menu);
    bar->window()->installEventFilter(this);
}

bool MenuBarMoves::moving() const { return !leaving_.isNull() || reopeningNow_; }

void MenuBarMoves::watch(QMenu *menu)
{
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { shown(menu); });
    connect(menu, &QMenu::aboutToHide, this, [this, menu] { hidden(menu); });
    menu->installEventFilter(this);
}

void MenuBarMoves::shown(QMenu *menu)
{
    if (menu == arriving_)
        return; // opened again by reopen()
    reopen_ = nullptr;
    reopenings_ = 0;
    // A menu that opens while the one before closes in the same event is
    // a move along the bar.
    if (leaving_ && leaving_ != menu) {
        arriving_ = menu;
        arrivingDrawn_ = false;
    }
}

void MenuBarMoves::hidden(QMenu *menu)
{
    if (menu == arriving_) {
        // Closed before it was drawn, because the application lost the
        // keyboard on the way: the user never saw it go.
        if (!arrivingDrawn_ && QGuiApplication::applicationState() != Qt::ApplicationActive
            && reopenings_ < kMostReopenings) {
            reopen_ = menu;
            reopenItem_ = menu->activeAction();
        }
        arriving_ = nullptr;
    }
    leaving_ = menu;
    QMetaObject::invokeMethod(
        this, [this] { leaving_ = nullptr; }, Qt::QueuedConnection);
}

bool MenuBarMoves::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && watched == arriving_)
        arrivingDrawn_ = true;
    else if (event->type() == QEvent::WindowActivate && watched == bar_->window() && reopen_)
        QMetaObject::invokeMethod(this, &MenuBarMoves::reopen, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void MenuBarMoves::reopen()
{
    QMenu *menu = reopen_;
    QAction *item = reopenItem_;
    reopen_ = nullptr;
    if (!menu || !bar_->isActiveWindow() || QApplication::activePopupWidget())
        return;
    // Opened again, it is on its way once more: the keyboard may pass
    // through no surface again before the compositor maps it.
    ++reopenings_;
    arriving_ = menu;
    arrivingDrawn_ = false;
    reopeningNow_ = true;
    bar_->setFocus(Qt::MenuBarFocusReason);
    bar_->setActiveAction(menu->menuAction());
    reopeningNow_ = false;
    if (item && menu->isVisible())
        menu->setActiveAction(item);
}

} // namespace controls
