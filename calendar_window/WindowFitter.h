// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QMargins>
#include <QObject>
#include <QSize>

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

    // Sizes the window to the calendar, its left and top edges kept. A
    // maximized, full-screen or minimized window is first brought back to
    // its normal state: the user asked for the window to fit the calendar.
    void fit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply(QSize outer);
    QMargins currentFrame() const;

    QMainWindow &window_;
    const QWidget &calendar_;
    QSize fittedOuter_;
    QMargins fittedFrame_;
    QMargins normalFrame_;               // the frame last seen in the normal state
    std::optional<QMargins> staleFrame_; // the frame before leaving another state
    bool fitted_ = false;
};
