// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/WindowFrame.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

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
constexpr char kFrameExtents[] = "_NET_FRAME_EXTENTS";

std::optional<QMargins> frameExtentsOf(xcb_get_property_reply_t *reply)
{
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32
        || xcb_get_property_value_length(reply) != 4 * int(sizeof(quint32)))
        return std::nullopt;
    quint32 extents[4];
    std::memcpy(extents, xcb_get_property_value(reply), sizeof extents);
    return QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
}

// What the window manager has published for each window: its frame
// property, read once and again only when the window manager says it
// changed, and whether it has framed the window at all: a paint must not
// wait on the X server. A new value is asked for at the cue and taken when
// next needed, by when its answer has mostly come. Qt selects property
// changes and structure events on every window it creates, so for a window
// created after the cache was, every change shows as an event here and
// nothing need be asked before one.
class FrameExtentsCache final : public QObject, private QAbstractNativeEventFilter {
public:
    static FrameExtentsCache *of(xcb_connection_t *connection)
    {
        static QPointer<FrameExtentsCache> cache;
        if (!cache && qApp)
            cache = new FrameExtentsCache(connection, qApp);
        return cache;
    }

    xcb_atom_t atom()
    {
        if (atomCookie_) {
            // Asked for before the window existed: by the time any event of
            // the window's comes, the answer is in, and is taken unawaited.
            void *reply = nullptr;
            if (!xcb_poll_for_reply(connection_, atomCookie_->sequence, &reply, nullptr))
                reply = xcb_intern_atom_reply(connection_, *atomCookie_, nullptr);
            const ReplyPtr<xcb_intern_atom_reply_t> owned(static_cast<xcb_intern_atom_reply_t *>(reply));
            atomCookie_.reset();
            atom_ = owned ? owned->atom : xcb_atom_t(XCB_ATOM_NONE);
        }
        return atom_;
    }

    std::optional<QMargins> extents(xcb_window_t window)
    {
        Entry &entry = entryOf(window);
        if (!entry.known && !entry.pending)
            ask(window, entry);
        if (entry.pending) {
            const ReplyPtr<xcb_get_property_reply_t> reply(
                xcb_get_property_reply(connection_, *entry.pending, nullptr));
            entry.pending.reset();
            entry.extents = frameExtentsOf(reply.get());
            entry.known = true;
        }
        return entry.extents;
    }

    // Whether a window manager may have put `window` in a frame of its own:
    // not while it is still a child of the root.
    bool mayBeFramed(xcb_window_t window) { return entryOf(window).reparented; }

private:
    struct Entry {
        std::optional<xcb_get_property_cookie_t> pending;
        std::optional<QMargins> extents;
        bool known = false;
        bool reparented = true;
    };

    FrameExtentsCache(xcb_connection_t *connection, QObject *parent)
        : QObject(parent),
          connection_(connection),
          atomCookie_(xcb_intern_atom(connection, 0, sizeof kFrameExtents - 1, kFrameExtents)),
          // Window ids are handed out in rising order: any above this one
          // is a window created from now on.
          lastOlderId_(xcb_generate_id(connection))
    {
        for (auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection)); roots.rem; xcb_screen_next(&roots))
            roots_.push_back(roots.data->root);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~FrameExtentsCache() override
    {
        for (auto &[window, entry] : entries_)
            if (entry.pending)
                xcb_discard_reply(connection_, entry.pending->sequence);
        if (atomCookie_)
            xcb_discard_reply(connection_, atomCookie_->sequence);
    }

    bool isNew(xcb_window_t window) const { return window > lastOlderId_; }

    Entry &entryOf(xcb_window_t window)
    {
        const auto [found, added] = entries_.try_emplace(window);
        if (added && isNew(window)) {
            // Nothing published that did not show here.
            found->second.known = true;
            found->second.reparented = false;
        }
        return found->second;
    }

    void ask(xcb_window_t window, Entry &entry)
    {
        if (atom() == XCB_ATOM_NONE) {
            entry.known = true;
            return;
        }
        if (entry.pending)
            xcb_discard_reply(connection_, entry.pending->sequence);
        entry.pending = xcb_get_property(connection_, 0, window, atom_, XCB_ATOM_CARDINAL, 0, 4);
        xcb_flush(connection_);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        switch (event->response_type & 0x7f) {
        case XCB_PROPERTY_NOTIFY: {
            const auto *notify = static_cast<const xcb_property_notify_event_t *>(message);
            if (!isNew(notify->window) && !entries_.contains(notify->window))
                break; // read in full when first asked for
            if (notify->atom == atom())
                ask(notify->window, entryOf(notify->window));
            break;
        }
        case XCB_REPARENT_NOTIFY: {
            const auto *reparent = static_cast<const xcb_reparent_notify_event_t *>(message);
            if (reparent->event == reparent->window && (isNew(reparent->window) || entries_.contains(reparent->window)))
                entryOf(reparent->window).reparented =
                    std::find(roots_.begin(), roots_.end(), reparent->parent) == roots_.end();
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const auto *destroyed = static_cast<const xcb_destroy_notify_event_t *>(message);
            if (const auto found = entries_.find(destroyed->window); found != entries_.end()) {
                if (found->second.pending)
                    xcb_discard_reply(connection_, found->second.pending->sequence);
                entries_.erase(found);
            }
            break;
        }
        default: break;
        }
        return false;
    }

    xcb_connection_t *connection_;
    std::optional<xcb_intern_atom_cookie_t> atomCookie_;
    xcb_atom_t atom_ = XCB_ATOM_NONE;
    const xcb_window_t lastOlderId_;
    std::vector<xcb_window_t> roots_;
    std::unordered_map<xcb_window_t, Entry> entries_;
};

FrameExtentsCache *frameCache()
{
    xcb_connection_t *connection = x11Connection();
    return connection ? FrameExtentsCache::of(connection) : nullptr;
}

// The root of the screen `id` is on: the only one, as nearly always, or
// the server's answer.
xcb_window_t rootOf(xcb_connection_t *connection, xcb_window_t id)
{
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    if (screens.rem == 1)
        return screens.data->root;
    const ReplyPtr<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, id), nullptr));
    return tree ? tree->root : screens.data->root;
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
        if (queued_ || eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *notify = static_cast<const xcb_property_notify_event_t *>(message);
        if (notify->window != window_)
            return false;
        if (FrameExtentsCache *cache = frameCache(); cache && atom_ == XCB_ATOM_NONE)
            atom_ = cache->atom();
        if (atom_ == XCB_ATOM_NONE || notify->atom != atom_)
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
    if (!window || !window->handle()) {
        // Ready before the window exists, so that all it is told shows.
        if (onX11())
            frameCache();
        return onWayland() ? std::nullopt : std::optional(QMargins());
    }
    if (onX11()) {
        FrameExtentsCache *cache = frameCache();
        if (!cache)
            return qtFrame(*window);
        const auto id = static_cast<xcb_window_t>(window->winId());
        if (const std::optional<QMargins> extents = cache->extents(id))
            return extents;
        // Where the window manager publishes no frame, Qt measures it from
        // the window tree; a window still on the root has none.
        return cache->mayBeFramed(id) ? qtFrame(*window) : QMargins();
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

std::optional<QPoint> clientPlace(const QWindow &window)
{
    xcb_connection_t *connection = onX11() ? x11Connection() : nullptr;
    if (!connection || !window.handle())
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const ReplyPtr<xcb_translate_coordinates_reply_t> reply(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, rootOf(connection, id), 0, 0), nullptr));
    if (!reply)
        return std::nullopt;
    return QPoint(reply->dst_x, reply->dst_y);
}

bool resizeClient(QWindow &window, QSize device, std::optional<QPoint> place)
{
    xcb_connection_t *connection = onX11() ? x11Connection() : nullptr;
    if (!connection || !window.handle())
        return false;
    const auto id = static_cast<xcb_window_t>(window.winId());
    allowEverySize(connection, id);
    // Qt gives the window static gravity: the place is the client's own.
    // Without one, the window manager keeps the window where it stands.
    const quint32 geometry[] = {quint32(place ? place->x() : 0), quint32(place ? place->y() : 0),
                                quint32(device.width()), quint32(device.height())};
    const quint16 size = XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT;
    if (place)
        xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | size, geometry);
    else
        xcb_configure_window(connection, id, size, geometry + 2);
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
