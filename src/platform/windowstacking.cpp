#include "platform/windowstacking.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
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

// A request to the window manager about `window`; `_NET_ACTIVE_WINDOW` is asked in a pager's name
// (source indication 2), so that it needs no active window's consent.
void askWindowManager(xcb_connection_t *connection, xcb_window_t root, xcb_atom_t message, xcb_window_t window,
                      uint32_t first, uint32_t second, uint32_t third, uint32_t fourth = 0)
{
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = message;
    event.data.data32[0] = first;
    event.data.data32[1] = second;
    event.data.data32[2] = third;
    event.data.data32[3] = fourth;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
}

// The X connection and root window, with the atoms named, when Qt runs on an X server.
struct XRequests
{
    xcb_connection_t *connection = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;
};

XRequests xRequests(QWidget *window)
{
    // The offscreen platform offers the X11 interface too, without a connection.
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection || !window->isVisible())
        return {};
    return {connection, rootOf(connection, xcb_window_t(window->winId()))};
}

} // namespace

void ActivateForTheUser(QWidget *window)
{
    window->activateWindow();   // what does it without a window manager
    const XRequests x = xRequests(window);
    const xcb_atom_t active = x.connection ? internAtom(x.connection, "_NET_ACTIVE_WINDOW") : xcb_atom_t(XCB_ATOM_NONE);
    if (x.root == XCB_WINDOW_NONE || active == XCB_ATOM_NONE)
        return;
    askWindowManager(x.connection, x.root, active, xcb_window_t(window->winId()), 2, XCB_CURRENT_TIME, 0);
    xcb_flush(x.connection);
}

int FrameBorderWidth(QWidget *window)
{
    const XRequests x = xRequests(window);
    if (x.root == XCB_WINDOW_NONE)
        return 0;
    // The frame is the window's ancestor that is a child of the root.
    xcb_window_t frame = xcb_window_t(window->winId());
    for (;;) {
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(x.connection, xcb_query_tree(x.connection, frame), nullptr);
        const xcb_window_t parent = tree ? tree->parent : xcb_window_t(XCB_WINDOW_NONE);
        std::free(tree);
        if (parent == XCB_WINDOW_NONE)
            return 0;
        if (parent == x.root)
            break;
        frame = parent;
    }
    xcb_get_geometry_reply_t *geometry =
        xcb_get_geometry_reply(x.connection, xcb_get_geometry(x.connection, frame), nullptr);
    const int border = geometry ? geometry->border_width : 0;
    std::free(geometry);
    return border;
}

namespace {

// Asks the window manager to add (1) or remove (0) the state `stateName` of the mapped `window`,
// in an application's name (source 1).
void changeWindowState(QWidget *window, uint32_t action, const char *stateName)
{
    const XRequests x = xRequests(window);
    const xcb_atom_t state = x.connection ? internAtom(x.connection, "_NET_WM_STATE") : xcb_atom_t(XCB_ATOM_NONE);
    const xcb_atom_t named = x.connection ? internAtom(x.connection, stateName) : xcb_atom_t(XCB_ATOM_NONE);
    if (x.root == XCB_WINDOW_NONE || state == XCB_ATOM_NONE || named == XCB_ATOM_NONE)
        return;
    askWindowManager(x.connection, x.root, state, xcb_window_t(window->winId()), action, named, 0, 1);
    xcb_flush(x.connection);
}

} // namespace

void KeepAboveOthers(QWidget *window)
{
    // Asked of a mapped window: fluxbox drops the state a transient window is mapped with, but
    // honours the request.
    changeWindowState(window, 1, "_NET_WM_STATE_ABOVE");
}

void AskNoAttention(QWidget *window)
{
    changeWindowState(window, 0, "_NET_WM_STATE_DEMANDS_ATTENTION");
}

void KeepOutOfTaskList(QWidget *window)
{
    // Not shown yet, so not through xRequests: the property is set on the unmapped window.
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE)
        return;
    // Appended, so that the states Qt sets when it maps the window join it.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, xcb_window_t(window->winId()), state,
                        XCB_ATOM_ATOM, 32, 1, &skipTaskbar);
}
