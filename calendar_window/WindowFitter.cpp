// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "calendar_window/WindowFitter.h"

#include "controls/WidgetTwips.h"
#include "core/WindowFit.h"

#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QWindow>

#include <algorithm>

WindowFitter::WindowFitter(QMainWindow &window, const QWidget &calendar)
    : QObject(&window), window_(window), calendar_(calendar)
{
    window_.installEventFilter(this);
}

void WindowFitter::fit()
{
    apply(window_fit::outerSize(calendar_.size(), twips::dpiOf(&window_)));
}

QMargins WindowFitter::currentFrame() const
{
    return window_.windowHandle() ? window_.windowHandle()->frameMargins() : QMargins();
}

void WindowFitter::apply(QSize outer)
{
    // Qt sets the client size, and the client area holds the menu bar. The
    // outer size is the client plus the frame the window manager draws,
    // known only once the window is mapped (until then it counts as none,
    // and the fit is applied again when the frame arrives, see
    // eventFilter()). So: client = outer - frame, never less than the whole
    // menu bar (every title shown, none behind the extension arrow) over the
    // whole calendar.
    const QSize bar = window_.menuBar()->sizeHint();
    const QSize least(std::max(calendar_.width(), bar.width()), calendar_.height() + bar.height());
    QMargins frame = currentFrame();
    // Leaving another state: the frame is the normal state's, last seen in
    // it; the frame the window has now goes stale once the window manager
    // has restored it.
    if (window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) {
        staleFrame_ = frame;
        frame = normalFrame_;
        window_.setWindowState(Qt::WindowNoState);
    }
    fittedOuter_ = outer;
    fittedFrame_ = frame;
    fitted_ = true;
    window_.resize(window_fit::clientSize(outer, frame, least));
}

bool WindowFitter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &window_ || !fitted_ || !window_.isVisible())
        return false;
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
    case QEvent::UpdateRequest:
        // The window manager's frame has become known, or changed while the
        // window is in its normal state: apply the last fit again with it.
        // A maximized, full-screen or minimized window has another frame and
        // is the user's until the next fit.
        if (window_.windowState() != Qt::WindowNoState)
            break;
        if (const QMargins frame = currentFrame(); !staleFrame_ || frame != *staleFrame_) {
            staleFrame_.reset();
            normalFrame_ = frame;
            if (frame != fittedFrame_)
                apply(fittedOuter_);
        }
        break;
    default:
        break;
    }
    return false;
}
