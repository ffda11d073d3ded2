/*
 * Thin helpers over Qt's own xcb connection. Each returns null or an XCB_*_NONE value when Qt runs
 * on another platform or the server answers with an error, so callers check a single value. atom()
 * and rootOf() each block for a round trip to the server and free the reply with std::free.
 */
#include "settings/X11.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>

namespace tavimor::X11 {

bool running() { return connection() != nullptr; }

xcb_connection_t* connection() {
    // qGuiApp is null while no QGuiApplication exists, and nativeInterface gives null off the xcb
    // platform.
    auto* x11 = qGuiApp == nullptr ? nullptr
                                   : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 == nullptr ? nullptr : x11->connection();
}

xcb_atom_t atom(std::string_view name) {
    xcb_connection_t* c = connection();
    if (c == nullptr) return XCB_ATOM_NONE;
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.data());
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    if (reply == nullptr) return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

xcb_window_t rootOf(const QWidget& window) {
    xcb_connection_t* c = connection();
    if (c == nullptr) return XCB_WINDOW_NONE;
    const auto id = static_cast<xcb_window_t>(window.winId());
    // The query tree reply names the root of the window's screen directly, without walking up
    // through parents.
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr);
    if (tree == nullptr) return XCB_WINDOW_NONE;
    const xcb_window_t root = tree->root;
    std::free(tree);
    return root;
}

}  // namespace tavimor::X11
