#include "platform/windowstacking.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstring>

namespace {

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

xcb_window_t rootOf(xcb_connection_t *connection, xcb_window_t window)
{
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    const xcb_window_t root = tree ? tree->root : xcb_window_t(XCB_WINDOW_NONE);
    std::free(tree);
    return root;
}

// _NET_RESTACK_WINDOW: `window` goes next to `sibling`, above or below it, as a pager asks
// (source indication 2), so the window manager needs no active window's consent.
void restack(xcb_connection_t *connection, xcb_window_t root, xcb_atom_t message, xcb_window_t window,
             xcb_window_t sibling, uint32_t detail)
{
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = message;
    event.data.data32[0] = 2;
    event.data.data32[1] = sibling;
    event.data.data32[2] = detail;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
}

} // namespace

void RaiseWithoutActivating(QWidget *window, QWidget *below)
{
    window->raise();
    // The offscreen platform offers the X11 interface too, without a connection.
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection || !below || !window->isVisible() || !below->isVisible())
        return;
    const auto upper = xcb_window_t(window->winId());
    const auto lower = xcb_window_t(below->winId());
    const xcb_window_t root = rootOf(connection, upper);
    const xcb_atom_t message = internAtom(connection, "_NET_RESTACK_WINDOW");
    if (root == XCB_WINDOW_NONE || message == XCB_ATOM_NONE)
        return;
    // The window over its sibling, then the sibling under the window: a window manager that
    // always puts the restacked window under its sibling (fluxbox) ends with the same order.
    restack(connection, root, message, upper, lower, XCB_STACK_MODE_ABOVE);
    restack(connection, root, message, lower, upper, XCB_STACK_MODE_BELOW);
    xcb_flush(connection);
}
