// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "commands/WindowCommands.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QWidget>

#include <memory>

namespace commands {

bool blockedByModal(const QWidget *widget)
{
    const QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !widget)
        return false;
    // The modal window itself and what it owns, through its parents, take input.
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (w == modal)
            return false;
    return true;
}

void connectButtonCommand(QAbstractButton *button, QWidget *window, const std::function<void()> &handler)
{
    auto pressedFree = std::make_shared<bool>(false);
    QObject::connect(button, &QAbstractButton::pressed, window,
                     [window, pressedFree] { *pressedFree = !blockedByModal(window); });
    QObject::connect(button, &QAbstractButton::clicked, window, [window, pressedFree, handler] {
        const bool free = *pressedFree && !blockedByModal(window);
        *pressedFree = false;
        if (free)
            handler();
    });
}

void keepClosedWhileBlocked(QMenu *menu, QWidget *window)
{
    // A menu cannot refuse to open from aboutToShow; closing it the normal
    // way afterwards also leaves the menu bar as it was.
    QObject::connect(menu, &QMenu::aboutToShow, window, [menu, window] {
        if (blockedByModal(window))
            QMetaObject::invokeMethod(menu, &QMenu::close, Qt::QueuedConnection);
    });
}

} // namespace commands
