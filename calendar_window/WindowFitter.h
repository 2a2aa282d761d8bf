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
    void applyWhenSettled();
    void watchTheDesktop();
    void onWindowEvent(const QEvent &event);
    bool followsTheFit() const;
    void refitIfTheFrameChanged();
    void watchTheFrame();
    std::optional<QMargins> currentFrame() const;

    QMainWindow &window_;
    const QWidget &calendar_;
    QSize fittedOuter_;                   // device pixels
    std::optional<QMargins> fittedFrame_; // device pixels
    QSize appliedClient_;                 // the client size the last fit asked for
    std::optional<QSize> replacedClient_; // the client size the last View choice replaced
    bool fitted_ = false;
    bool leavingState_ = false; // waiting for the desktop's normal state
    bool applyQueued_ = false;
    bool watching_ = false;
    bool frameWatched_ = false;
    bool awaitingAnswer_ = false; // a fit asked the desktop for a geometry that has not come yet
    bool answerEndQueued_ = false;
    bool askedOutside_ = false;                   // that geometry sticks out of the screen
    Place askedPlace_;                            // where the client stood, or was asked to stand, at that fit
    std::optional<Place> placeBeforeDesktopMove_; // where the desktop's answer moved it from
    std::unique_ptr<QObject> frameWatch_;         // the desktop's cue for a new frame, where it has one
    std::unique_ptr<QObject> anySize_;            // no bound of the desktop's on the window's size
};
