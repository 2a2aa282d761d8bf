// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QMenu;

namespace commands {

// Whether a modal window other than `widget`'s own (or one above it) is
// open. Real input then never reaches the widget's window; every other way
// in (an accessibility action, a menu item triggered from outside, a button
// pressed by a screen reader) asks this first and does nothing.
bool blockedByModal(const QWidget *widget);

// Connects a control's `signal` to a handler of `window` that runs only
// while the window is not blocked: how the windows wire their commands.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection connectCommand(const Sender *sender, Signal signal, QWidget *window, Handler handler)
{
    return QObject::connect(sender, signal, window, [window, handler] {
        if (!blockedByModal(window))
            handler();
    });
}

// The same for a button, whose click may come a moment after its press (a
// screen reader's press animates the button first): the window must have
// been free when the button was pressed, and still be when it is clicked.
void connectButtonCommand(QAbstractButton *button, QWidget *window, const std::function<void()> &handler);

// A menu of `window` that a screen reader opens while the window is
// blocked closes again at once, before it is drawn.
void keepClosedWhileBlocked(QMenu *menu, QWidget *window);

} // namespace commands
