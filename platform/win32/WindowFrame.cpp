// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/WindowFrame.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QWindow>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace platform {

namespace {

// Windows asks a window for its size bounds before every change of size,
// with the defaults filled in; the largest it then allows is the screen
// and the window's frame. Qt leaves the default where the window has no
// maximum size of its own.
class AnySize : public QObject, private QAbstractNativeEventFilter {
public:
    explicit AnySize(const QWindow &window) : window_(reinterpret_cast<HWND>(window.winId()))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~AnySize() override
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
    }

private:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        const auto *msg = static_cast<const MSG *>(message);
        if (eventType == "windows_generic_MSG" && msg->hwnd == window_ && msg->message == WM_GETMINMAXINFO) {
            // The largest a window's coordinates hold; Qt then adds its own
            // bounds, the least size, and answers.
            auto *bounds = reinterpret_cast<MINMAXINFO *>(msg->lParam);
            bounds->ptMaxTrackSize = POINT{kLargest, kLargest};
        }
        return false;
    }

    static constexpr LONG kLargest = 0x7fff;
    HWND window_;
};

} // namespace

std::optional<QMargins> windowFrame(const QWindow *window)
{
    // Windows' own rectangles: Qt's frame margins can differ from them
    // (under Wine they miss the side and bottom borders), and the outer
    // size that counts is Windows'.
    if (!window || !window->handle())
        return QMargins();
    const auto hwnd = reinterpret_cast<HWND>(window->winId());
    RECT outer{}, client{};
    POINT corner{0, 0};
    if (!GetWindowRect(hwnd, &outer) || !GetClientRect(hwnd, &client) || !ClientToScreen(hwnd, &corner))
        return window->frameMargins() * window->devicePixelRatio();
    return QMargins(int(corner.x - outer.left), int(corner.y - outer.top), int(outer.right - corner.x - client.right),
                    int(outer.bottom - corner.y - client.bottom));
}

std::optional<QPoint> clientPlace(const QWindow &window)
{
    if (!window.handle())
        return std::nullopt;
    POINT corner{0, 0};
    if (!ClientToScreen(reinterpret_cast<HWND>(window.winId()), &corner))
        return std::nullopt;
    return QPoint(int(corner.x), int(corner.y));
}

bool resizeClient(QWindow &window, QSize device, std::optional<QPoint> place)
{
    if (!window.handle())
        return false;
    const auto hwnd = reinterpret_cast<HWND>(window.winId());
    RECT outer{}, client{};
    POINT corner{0, 0};
    if (!GetWindowRect(hwnd, &outer) || !GetClientRect(hwnd, &client) || !ClientToScreen(hwnd, &corner))
        return false;
    // The frame stays as it is: the outer size is the client's and its, and
    // the window's corner is the client's less the frame's left and top.
    const int width = device.width() + int(outer.right - outer.left - client.right);
    const int height = device.height() + int(outer.bottom - outer.top - client.bottom);
    const int x = place ? place->x() - int(corner.x - outer.left) : 0;
    const int y = place ? place->y() - int(corner.y - outer.top) : 0;
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        (place ? 0u : UINT(SWP_NOMOVE)) | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE)
        != FALSE;
}

std::unique_ptr<QObject> allowAnySize(const QWindow &window)
{
    return window.handle() ? std::make_unique<AnySize>(window) : nullptr;
}

std::unique_ptr<QObject> watchWindowFrame(const QWindow &, std::function<void()>)
{
    // Windows reports a new frame with the window's own events.
    return nullptr;
}

} // namespace platform
