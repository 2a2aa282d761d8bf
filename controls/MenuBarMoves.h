// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QMenuBar;

namespace controls {

// Keyboard moves from one menu of a bar to the next (Left, Right) close
// the open popup before the next one opens. Some Wayland compositors
// (KWin) then leave the keyboard on no surface until the new popup is
// mapped; Qt takes that for the application losing the focus and closes
// every popup, the new one too, before it is ever drawn. A menu closed so
// opens again, with the item it had highlighted, as soon as the window has
// the keyboard back. A menu that was drawn and then closes stays closed,
// so nothing changes where the move already works.
//
// On a move the bar also tells a screen reader that its focus went to the
// next title before the focus goes to the first item of its menu: one key,
// two focus events, the first of which a reader drops or reads over. The
// title's event is left out on a move; the menu, named by its title, is
// what a reader names on the way in.
class MenuBarMoves : public QObject {
    Q_OBJECT

public:
    explicit MenuBarMoves(QMenuBar *bar);

    // Whether a menu closed in passing waits to open again: the keys stay
    // with the bar meanwhile.
    bool reopening() const { return !reopen_.isNull(); }

    // Whether the bar is moving from one open menu to the next now.
    bool moving() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QMenu *menu);
    void shown(QMenu *menu);
    void hidden(QMenu *menu);
    void reopen();

    QMenuBar *bar_;
    QPointer<QMenu> leaving_;  // closed in the event being handled
    QPointer<QMenu> arriving_; // opened by a move, not yet drawn
    bool arrivingDrawn_ = false;
    QPointer<QMenu> reopen_;
    QPointer<QAction> reopenItem_;
    // Times the menu on its way has been opened again: a compositor that
    // never maps it is not asked for ever.
    int reopenings_ = 0;
    bool reopeningNow_ = false;
    static constexpr int kMostReopenings = 3;
};

} // namespace controls
