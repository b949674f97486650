/*
 * Asks the X server directly where a shown top-level widget's client area is, for when Qt's own
 * record may lag. Both public functions go through windowConnection, which gives a connection only
 * on the xcb platform. Elsewhere WindowManagerFramesWindows is false and ShownClientPosition gives
 * none.
 */
#include "ShownWindow.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

// The X11 connection the windows are shown through (the offscreen platform may hold one of its own).
xcb_connection_t *windowConnection()
{
    // qGuiApp is null before the application object exists, so this also covers calls made too
    // early.
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace

bool WindowManagerFramesWindows()
{
    return windowConnection() != nullptr;
}

std::optional<QPoint> ShownClientPosition(const QWidget *window)
{
    if (!window || !window->isWindow() || !window->isVisible() || !window->testAttribute(Qt::WA_WState_Created))
        return std::nullopt;
    xcb_connection_t *connection = windowConnection();
    QWindow *handle = window->windowHandle();
    if (!connection || !handle)
        return std::nullopt;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return std::nullopt;
    // Translating the window's own origin (0,0) into root-window coordinates gives the client
    // area's place on the screen, in device pixels.
    const auto cookie = xcb_translate_coordinates(connection, xcb_window_t(handle->winId()), screen->root, 0, 0);
    xcb_translate_coordinates_reply_t *reply = xcb_translate_coordinates_reply(connection, cookie, nullptr);
    if (!reply)
        return std::nullopt;
    const qreal scale = handle->devicePixelRatio();
    // Device pixels are divided by the device pixel ratio to get Qt's coordinates, then rounded.
    // For example, dst_x 301 at ratio 1.5 gives lround(200.67) = 201.
    const QPoint at(int(std::lround(reply->dst_x / scale)), int(std::lround(reply->dst_y / scale)));
    // xcb allocates the reply with malloc, so the caller must release it with free.
    std::free(reply);
    return at;
}
