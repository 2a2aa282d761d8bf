// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/WindowFrame.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

bool onX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

bool onWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

xcb_connection_t *x11Connection()
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// The window manager's frame property: left, right, top, bottom.
xcb_atom_t frameExtentsAtom(xcb_connection_t *connection)
{
    static const xcb_atom_t atom = [connection] {
        constexpr char kName[] = "_NET_FRAME_EXTENTS";
        const ReplyPtr<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }();
    return atom;
}

std::optional<QMargins> x11FrameExtents(const QWindow &window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || frameExtentsAtom(connection) == XCB_ATOM_NONE)
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, frameExtentsAtom(connection), XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32
        || xcb_get_property_value_length(reply.get()) != 4 * int(sizeof(quint32)))
        return std::nullopt;
    quint32 extents[4];
    std::memcpy(extents, xcb_get_property_value(reply.get()), sizeof extents);
    return QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
}

// ICCCM's WM_SIZE_HINTS: the flags, the obsolete place and size, the least
// and largest sizes, the resize steps, the aspects, the base size and the
// gravity.
constexpr int kSizeHintsLength = 18;
constexpr quint32 kResizeStepsFlag = 1u << 6;
constexpr int kResizeStepsAt = 9;

// Qt asks the window manager to size the window in steps of its device
// ratio rounded (two at 1.5): steps of one let it take the size asked.
void allowEverySize(xcb_connection_t *connection, xcb_window_t id)
{
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, kSizeHintsLength),
        nullptr));
    if (!reply || reply->format != 32
        || xcb_get_property_value_length(reply.get()) != kSizeHintsLength * int(sizeof(quint32)))
        return;
    quint32 hints[kSizeHintsLength];
    std::memcpy(hints, xcb_get_property_value(reply.get()), sizeof hints);
    if (!(hints[0] & kResizeStepsFlag) || (hints[kResizeStepsAt] == 1 && hints[kResizeStepsAt + 1] == 1))
        return;
    hints[kResizeStepsAt] = hints[kResizeStepsAt + 1] = 1;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                        kSizeHintsLength, hints);
}

// Qt's margins are logical pixels; the devices' are the ones that count.
QMargins qtFrame(const QWindow &window) { return window.frameMargins() * window.devicePixelRatio(); }

class X11FrameWatch : public QObject, private QAbstractNativeEventFilter {
public:
    X11FrameWatch(const QWindow &window, std::function<void()> changed)
        : window_(static_cast<xcb_window_t>(window.winId())), changed_(std::move(changed))
    {
        if (xcb_connection_t *connection = x11Connection())
            atom_ = frameExtentsAtom(connection);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~X11FrameWatch() override
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
    }

private:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (atom_ == XCB_ATOM_NONE || queued_ || eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *notify = static_cast<const xcb_property_notify_event_t *>(message);
        if (notify->window != window_ || notify->atom != atom_)
            return false;
        // Queued: the receiver resizes the window, which it must not do from
        // inside Qt's event dispatch.
        queued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                queued_ = false;
                changed_();
            },
            Qt::QueuedConnection);
        return false;
    }

    xcb_window_t window_;
    xcb_atom_t atom_ = XCB_ATOM_NONE;
    std::function<void()> changed_;
    bool queued_ = false;
};

} // namespace

std::optional<QMargins> windowFrame(const QWindow *window)
{
    if (!window || !window->handle())
        return onWayland() ? std::nullopt : std::optional(QMargins());
    if (onX11()) {
        // Where the window manager publishes no frame, Qt measures it from
        // the window tree.
        if (const std::optional<QMargins> extents = x11FrameExtents(*window))
            return extents;
        return qtFrame(*window);
    }
    const QMargins frame = qtFrame(*window);
    if (frame.isNull() && onWayland())
        return std::nullopt;
    return frame;
}

std::unique_ptr<QObject> watchWindowFrame(const QWindow &window, std::function<void()> changed)
{
    if (!onX11() || !window.handle())
        return nullptr;
    return std::make_unique<X11FrameWatch>(window, std::move(changed));
}

bool resizeClient(QWindow &window, QSize device)
{
    xcb_connection_t *connection = onX11() ? x11Connection() : nullptr;
    if (!connection || !window.handle())
        return false;
    const auto id = static_cast<xcb_window_t>(window.winId());
    allowEverySize(connection, id);
    const quint32 size[] = {quint32(device.width()), quint32(device.height())};
    xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    xcb_flush(connection);
    return true;
}

std::unique_ptr<QObject> allowAnySize(const QWindow &)
{
    // X11 window managers and Wayland compositors bound no size a program
    // sets (openbox may move such a window, never shrink it).
    return nullptr;
}

} // namespace platform
