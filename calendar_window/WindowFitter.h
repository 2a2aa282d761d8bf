// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QSize>

#include <memory>
#include <optional>

class QMainWindow;
class QWidget;

// The main window's fit to its calendar, and the window-state rule that
// goes with it. The outer size is the calendar plus the allowances
// (core/WindowFit.h); the window manager's frame is known only once the
// window is mapped, so the last fit is applied again, from the window's own
// events, when the frame arrives or changes in the normal state.
class WindowFitter : public QObject {
public:
    WindowFitter(QMainWindow &window, const QWidget &calendar);
    ~WindowFitter() override;

    // Sizes the window to the calendar, its left and top edges kept. A
    // maximized, full-screen or minimized window is first brought back to
    // its normal state: the user asked for the window to fit the calendar.
    // The size then waits until the desktop reports the normal state (a
    // Wayland compositor takes a size set while it still holds the window
    // maximized for a protocol error; an X11 window manager would move the
    // window to where the maximized one stood).
    void fit();

    // The height the main window's layout gives the menu bar at the given
    // width: its height for that width, which is not always its size hint
    // (the Windows style lays the bar out a pixel taller).
    int menuBarHeight(int width) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Where the client's corner stands: in logical pixels, as Qt reports
    // it, and in device pixels where the desktop tells them.
    struct Place {
        QPoint logical;
        std::optional<QPoint> device;
    };

    // Sizes the window to the last fit; at `place` where one is given, else
    // where it stands.
    void apply(std::optional<Place> place = std::nullopt);
    Place currentPlace() const;
    void ask(QSize client, const std::optional<Place> &place, std::optional<QMargins> frame);
    void noteMove();
    void answered();
    void normalStateReported();
    void watchTheDesktop();
    void onWindowEvent(const QEvent &event);
    bool followsTheFit() const;
    void refitIfTheFrameChanged();
    void watchTheFrame();
    std::optional<QMargins> currentFrame() const;

    // The fit's course with the window's state, and the events that move it:
    //   Unfitted --fit()--> Holding: the fit holds; a new frame applies it
    //     again (refitIfTheFrameChanged()), a size the desktop replays is
    //     undone (onWindowEvent()); a size or state the user gives the
    //     window is theirs until the next fit.
    //   Any --fit() of a maximized, full-screen or minimized window-->
    //     LeavingState: the desktop was asked for the normal state and its
    //     report is awaited; a fit meanwhile waits with it.
    //   LeavingState --normalStateReported()--> Settling: the normal state's
    //     own geometry comes with or right after the report, so the fit is
    //     applied once the event loop has passed it --> Holding.
    enum class Course { Unfitted, LeavingState, Settling, Holding };

    // The desktop's answer to the geometry a fit asked for (asked_):
    //   None --ask()--> Awaited: a move to elsewhere than asked is the
    //     desktop's own (noteMove(): --> None, the place before it kept).
    //   Awaited --answered(), the resize or move where asked--> Ending: over
    //     once the rest of that configure has passed --> None. A geometry
    //     that sticks out of the screen stays Awaited: a window manager moves
    //     such a window in a configure of its own.
    enum class Answer { None, Awaited, Ending };
    struct Ask {
        Place place;          // where the client stood, or was asked to stand
        bool outside = false; // the geometry sticks out of the screen
    };

    QMainWindow &window_;
    const QWidget &calendar_;
    Course course_ = Course::Unfitted;
    Answer answer_ = Answer::None;
    Ask asked_;
    QSize fittedOuter_;                           // device pixels
    std::optional<QMargins> fittedFrame_;         // device pixels
    QSize appliedClient_;                         // the client size the last fit asked for
    std::optional<QSize> replacedClient_;         // the client size the last View choice replaced
    std::optional<Place> placeBeforeDesktopMove_; // where the desktop's answer moved it from
    // The desktop's cues, taken once the window has its native window.
    bool stateWatched_ = false;
    bool frameWatched_ = false;
    std::unique_ptr<QObject> frameWatch_; // the desktop's cue for a new frame, where it has one
    std::unique_ptr<QObject> anySize_;    // no bound of the desktop's on the window's size
};
