// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QPointer>

class QMenu;
class QMenuBar;

namespace controls {

// Keyboard moves from one menu of a bar to the next (Left, Right) close
// the open popup before the next one opens. Where the desktop then leaves
// the keyboard on no window until the new popup is mapped (Wayland: KWin
// does, at any pace of keys), Qt takes that for the program losing the
// keyboard and closes every popup, the new one too, before it is drawn;
// the keyboard comes back to the main window a moment later, with no menu
// open. A menu opened by a move is therefore kept open through the first
// loss of the keyboard that comes before the user's next key. A compositor
// that really gave the keyboard to another program dismisses the popup
// itself, and that close is honoured.
//
// On a move the bar also tells a screen reader that its focus went to the
// next title before the focus goes to the first item of its menu: one key,
// two focus events, the first of which a reader drops or reads over. The
// title's event is left out on a move; the menu, named by its title, is
// what a reader names on the way in.
class MenuBarMoves : public QObject {
    Q_OBJECT

public:
    // keyboardGaps: whether the desktop may leave the keyboard on no window
    // between two popups (platform::keyboardGapsBetweenPopups()).
    MenuBarMoves(QMenuBar *bar, bool keyboardGaps);

    // Whether the bar is moving from one open menu to the next now.
    bool moving() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QMenu *menu);
    void shown(QMenu *menu);
    void hidden(QMenu *menu);
    bool keepOpen(QObject *watched);

    QMenuBar *bar_;
    bool keyboardGaps_;
    QPointer<QMenu> leaving_;  // closed in the event being handled
    QPointer<QMenu> arriving_; // opened by a move, no key of the user's in it yet
    // A loss of the keyboard is being held off: Qt tries every popup's
    // close in one pass, and each try is refused until the pass is over.
    bool holding_ = false;
};

} // namespace controls
