// Helpers of the tests that need an X server: the skip where the program
// runs without one (xvfb-run missing), and the X server's own view of the
// top-level windows.
#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <vector>

// Skips the test unless it runs on an X server.
#define QUELVOR_REQUIRE_X_SERVER()                                                                      \
    do {                                                                                                \
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))                                   \
            GTEST_SKIP() << "needs an X server (Xvfb is missing; scripts/install-deps.sh installs it)"; \
    } while (false)

namespace xvfbtest {

// The mapped children of the root window, bottom of the stack first.
inline std::vector<xcb_window_t> MappedTopLevelWindows()
{
    std::vector<xcb_window_t> windows;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c) == 0) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
        if (tree != nullptr) {
            const xcb_window_t* children = xcb_query_tree_children(tree);
            for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
                xcb_get_window_attributes_reply_t* a =
                    xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr);
                if (a != nullptr && a->map_state == XCB_MAP_STATE_VIEWABLE)
                    windows.push_back(children[i]);
                std::free(a);
            }
            std::free(tree);
        }
    }
    xcb_disconnect(c);
    return windows;
}

}  // namespace xvfbtest
