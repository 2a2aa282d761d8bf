// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "calendar_window/WindowFitter.h"

#include "controls/WidgetTwips.h"
#include "core/WindowFit.h"
#include "platform/WindowFrame.h"

#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr Qt::WindowStates kOtherStates = Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized;

} // namespace

WindowFitter::WindowFitter(QMainWindow &window, const QWidget &calendar)
    : QObject(&window), window_(window), calendar_(calendar)
{
    window_.installEventFilter(this);
}

WindowFitter::~WindowFitter() = default;

void WindowFitter::fit()
{
    // In device pixels: the frame and the outer size are whole device
    // pixels, and rounding either to logical pixels first would miss the
    // sums by a pixel or two at 1.25, 1.5 or 2 device pixels to one.
    fittedOuter_ = core::fitOuterSize(calendar_.size(), controls::dpiOf(&window_), window_.devicePixelRatio());
    if (window_.isVisible())
        replacedClient_ = window_.size();
    if (course_ == Course::LeavingState)
        return; // the size follows once the desktop reports the normal state
    if (window_.windowState() & kOtherStates) {
        course_ = Course::LeavingState;
        watchTheDesktop();
        window_.setWindowState(Qt::WindowNoState);
        return;
    }
    if (course_ == Course::Unfitted)
        course_ = Course::Holding;
    // The edges the window had before the desktop moved it to fit the
    // last size on the screen: the user did not ask for that move.
    std::optional<Place> place = std::exchange(placeBeforeDesktopMove_, std::nullopt);
    if (place) {
        const Place now = currentPlace();
        if (place->device && now.device ? *place->device == *now.device : place->logical == now.logical)
            place.reset();
    }
    apply(place);
}

std::optional<QMargins> WindowFitter::currentFrame() const { return platform::windowFrame(window_.windowHandle()); }

WindowFitter::Place WindowFitter::currentPlace() const
{
    const QPoint logical = window_.geometry().topLeft();
    const QWindow *handle = window_.windowHandle();
    if (window_.devicePixelRatio() == 1.0 || !handle)
        return {logical, logical};
    return {logical, platform::clientPlace(*handle)};
}

void WindowFitter::apply(std::optional<Place> place)
{
    // Qt sets the client size, and the client area holds the menu bar. The
    // outer size is the client plus the frame the window manager draws,
    // known only once the window is mapped (until then it counts as none,
    // and the fit is applied again when the frame arrives, see
    // onWindowEvent()). So: client = outer - frame, never less than the
    // whole menu bar (every title shown, none behind the extension arrow)
    // over the whole calendar. Where a compositor draws a frame it never
    // tells, the client is the calendar and the menu bar, and the frame
    // stands for the rest of the allowances, so that no empty band shows
    // under the calendar.
    const int width = std::max(calendar_.width(), window_.menuBar()->sizeHint().width());
    const QSize least(width, calendar_.height() + menuBarHeight(width));
    const std::optional<QMargins> frame = currentFrame();
    fittedFrame_ = frame;
    const qreal ratio = window_.devicePixelRatio();
    std::optional<QSize> deviceClient;
    QSize client = least;
    if (frame) {
        const QSize leastDevice(int(std::ceil(least.width() * ratio)), int(std::ceil(least.height() * ratio)));
        deviceClient = core::fitClientSize(fittedOuter_, *frame, leastDevice);
        // Qt sets whole logical pixels: the one nearest the device size.
        client = core::logicalSizeFor(*deviceClient, ratio).expandedTo(least);
    }
    // Scaled, Qt sets whole logical sizes, which may miss the device size,
    // tells the window manager to size the window in steps of the ratio
    // rounded, and sends the window's place along with its size, in
    // logical pixels: a place the user chose between two of them moves by
    // a device pixel. The desktop is asked for the device size itself, at
    // the device place.
    if (deviceClient && window_.isVisible() && ratio != 1.0 && (!place || place->device)) {
        const Answer before = answer_;
        ask(core::logicalSizeOf(*deviceClient, ratio), place, frame);
        if (platform::resizeClient(*window_.windowHandle(), *deviceClient, place ? place->device : std::nullopt))
            return;
        answer_ = before;
    }
    ask(client, place, frame);
    if (place)
        window_.setGeometry(QRect(place->logical, client));
    else
        window_.resize(client);
}

void WindowFitter::ask(QSize client, const std::optional<Place> &place, std::optional<QMargins> frame)
{
    // Set before the request: Windows may answer it before it returns.
    appliedClient_ = client;
    if (!window_.isVisible() || (client == window_.size() && !place))
        return;
    answer_ = Answer::Awaited;
    asked_.place = place ? *place : currentPlace();
    const QMargins border = frame ? *frame / window_.devicePixelRatio() : QMargins();
    const QScreen *screen = window_.screen();
    asked_.outside =
        screen && !screen->availableGeometry().contains(QRect(asked_.place.logical, client).marginsAdded(border));
}

int WindowFitter::menuBarHeight(int width) const
{
    // As QMainWindow's layout measures it.
    const QMenuBar &bar = *window_.menuBar();
    const int forWidth = bar.heightForWidth(std::max(width, bar.minimumWidth()));
    const int height = forWidth >= 0 ? forWidth : bar.sizeHint().height();
    return std::clamp(height, bar.minimumSizeHint().height(), bar.maximumHeight());
}

void WindowFitter::normalStateReported()
{
    // The normal state's own geometry comes with or right after its report
    // (a Wayland configure, an X11 ConfigureNotify): the fit follows it.
    course_ = Course::Settling;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Unless the window left the normal state again meanwhile.
            if (course_ != Course::Settling)
                return;
            course_ = Course::Holding;
            apply();
        },
        Qt::QueuedConnection);
}

void WindowFitter::watchTheDesktop()
{
    // The widget's own state changes at once when asked; what the desktop
    // made of it reaches the window handle only.
    if (QWindow *handle = window_.windowHandle(); handle && !stateWatched_) {
        handle->installEventFilter(this);
        stateWatched_ = true;
    }
}

bool WindowFitter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &window_) {
        onWindowEvent(*event);
    } else if (watched == window_.windowHandle() && event->type() == QEvent::WindowStateChange && event->spontaneous()
               && course_ == Course::LeavingState && !(window_.windowHandle()->windowStates() & kOtherStates)) {
        normalStateReported();
    }
    return false;
}

void WindowFitter::watchTheFrame()
{
    // An X11 window manager may publish the frame of the normal state after
    // the window's last configure, with no event of the window's own to
    // follow. And the window takes the fit's size however large for the
    // screen: no bound of the desktop's applies.
    const QWindow *handle = window_.windowHandle();
    if (frameWatched_ || !handle || !handle->handle())
        return;
    frameWatched_ = true;
    frameWatch_ = platform::watchWindowFrame(*handle, [this] { refitIfTheFrameChanged(); });
    anySize_ = platform::allowAnySize(*handle);
}

bool WindowFitter::followsTheFit() const
{
    // A maximized, full-screen or minimized window is the user's until the
    // next fit, and so is one on its way back from such a state.
    return course_ == Course::Holding && window_.isVisible() && window_.windowState() == Qt::WindowNoState;
}

void WindowFitter::refitIfTheFrameChanged()
{
    // The frame has become known, or changed, while the window has the size
    // the fit gave it: apply the fit again with it. A window the desktop has
    // resized meanwhile (a frame that changes as the window manager
    // maximizes, before it reports the state) is left alone.
    if (followsTheFit() && currentFrame() != fittedFrame_ && window_.size() == appliedClient_)
        apply();
}

void WindowFitter::noteMove()
{
    // A move that answers a fit, to anywhere but where the fit asked, is the
    // desktop's (a window manager keeping a window that grew past the
    // screen's edge on it): the next fit starts from where the window stood
    // before it. Any other move of the window in its normal state is the
    // user's, and the next fit keeps it.
    if (answer_ == Answer::None) {
        placeBeforeDesktopMove_.reset();
    } else if (window_.geometry().topLeft() != asked_.place.logical) {
        answer_ = Answer::None;
        if (!placeBeforeDesktopMove_)
            placeBeforeDesktopMove_ = asked_.place;
    } else {
        answered();
    }
}

void WindowFitter::answered()
{
    // A window manager moves a window that would stick out of the screen
    // after its size, in a configure of its own: for such a fit the answer
    // lasts until that move (or the next fit). Otherwise it ends once the
    // rest of the same configure, which Qt sends right after, has passed.
    if (answer_ != Answer::Awaited || asked_.outside)
        return;
    answer_ = Answer::Ending;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A fit that asked again meanwhile awaits its own answer.
            if (answer_ == Answer::Ending)
                answer_ = Answer::None;
        },
        Qt::QueuedConnection);
}

void WindowFitter::onWindowEvent(const QEvent &event)
{
    if (window_.isVisible() && window_.windowState() == Qt::WindowNoState && course_ != Course::LeavingState) {
        if (event.type() == QEvent::Move)
            noteMove();
        else if (event.type() == QEvent::Resize)
            answered();
    }
    switch (event.type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
    case QEvent::UpdateRequest: break;
    default: return;
    }
    watchTheFrame();
    if (!followsTheFit())
        return;
    const QSize client = window_.size();
    if (currentFrame() != fittedFrame_) {
        refitIfTheFrameChanged();
    } else if (event.type() == QEvent::Resize && client != appliedClient_) {
        // A compositor may answer a fit with the size it replaced (Mutter
        // does, as the menu closes and the window is activated again): that
        // is the desktop catching up, not the user, so the fit holds. Any
        // other size is the user's.
        const bool replayed = replacedClient_ && client == *replacedClient_;
        replacedClient_.reset();
        if (replayed)
            apply();
    }
}
