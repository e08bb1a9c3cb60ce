#include "UvbkPlatformDesktopWindows.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Frees what xcb hands out with malloc.
template <typename T>
struct TXcbFree {
    void operator()(T* P) const { std::free(P); }
};
template <typename T>
using TXcbReply = std::unique_ptr<T, TXcbFree<T>>;

// Latin-1 (the encoding of WM_NAME) to UTF-8.
std::string Latin1ToUtf8(const char* Text, int Length)
{
    std::string out;
    for (int i = 0; i < Length; ++i) {
        const auto c = static_cast<unsigned char>(Text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The first Count characters of a UTF-8 text.
std::string FirstCharacters(const std::string& Text, std::size_t Count)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        if ((static_cast<unsigned char>(Text[i]) & 0xC0) != 0x80) {
            if (chars == Count)
                return Text.substr(0, i);
            ++chars;
        }
    }
    return Text;
}

class TX11DesktopWindows : public TvbkDesktopWindows {
public:
    ~TX11DesktopWindows() override
    {
        if (FConnection != nullptr)
            xcb_disconnect(FConnection);
    }

    bool Available() override { return Connect(); }

    std::vector<TvbkDesktopWindow> TopLevelWindows() override
    {
        std::vector<TvbkDesktopWindow> windows;
        if (!Connect())
            return windows;
        std::vector<xcb_window_t> ids = ClientList();
        if (ids.empty())
            ids = RootChildren();
        for (xcb_window_t id : ids) {
            TvbkDesktopWindow window;
            window.Handle = id;
            window.Title = FirstCharacters(Title(id), 499);
            window.Visible = Viewable(id) || Iconic(id);
            windows.push_back(window);
        }
        return windows;
    }

    void RestoreAndActivate(std::uint32_t Handle) override
    {
        if (!Connect())
            return;
        const xcb_window_t window = Handle;
        // Not maximised any more: remove both maximised states.
        SendToRoot(window, Atom("_NET_WM_STATE"),
                   {0, Atom("_NET_WM_STATE_MAXIMIZED_VERT"), Atom("_NET_WM_STATE_MAXIMIZED_HORZ"), 2, 0});
        // Activation de-iconifies and raises (source 2: a pager, as a user
        // action).
        SendToRoot(window, Atom("_NET_ACTIVE_WINDOW"), {2, XCB_CURRENT_TIME, 0, 0, 0});
        if (!HasWindowManager()) {
            // Nobody acts on the messages: do it here.
            xcb_map_window(FConnection, window);
            const std::uint32_t above = XCB_STACK_MODE_ABOVE;
            xcb_configure_window(FConnection, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
            xcb_set_input_focus(FConnection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        }
        xcb_aux_sync();
    }

private:
    bool Connect()
    {
        if (FTried)
            return FConnection != nullptr;
        FTried = true;
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            return false;
        int screenNumber = 0;
        xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
        if (connection == nullptr || xcb_connection_has_error(connection) != 0) {
            if (connection != nullptr)
                xcb_disconnect(connection);
            return false;
        }
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screenNumber && it.rem > 0; ++i)
            xcb_screen_next(&it);
        if (it.rem == 0) {
            xcb_disconnect(connection);
            return false;
        }
        FConnection = connection;
        FRoot = it.data->root;
        return true;
    }

    // Waits until the server has handled every request sent.
    void xcb_aux_sync()
    {
        TXcbReply<xcb_get_input_focus_reply_t> reply(
            xcb_get_input_focus_reply(FConnection, xcb_get_input_focus(FConnection), nullptr));
    }

    xcb_atom_t Atom(const char* Name)
    {
        TXcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            FConnection, xcb_intern_atom(FConnection, 0, static_cast<std::uint16_t>(std::strlen(Name)), Name),
            nullptr));
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    TXcbReply<xcb_get_property_reply_t> Property(xcb_window_t Window, xcb_atom_t Name, xcb_atom_t Type,
                                                 std::uint32_t Longs)
    {
        return TXcbReply<xcb_get_property_reply_t>(xcb_get_property_reply(
            FConnection, xcb_get_property(FConnection, 0, Window, Name, Type, 0, Longs), nullptr));
    }

    std::vector<xcb_window_t> Windows(const TXcbReply<xcb_get_property_reply_t>& Reply)
    {
        std::vector<xcb_window_t> ids;
        if (!Reply || Reply->format != 32 || Reply->type != XCB_ATOM_WINDOW)
            return ids;
        const int count = xcb_get_property_value_length(Reply.get()) / 4;
        const auto* values = static_cast<const xcb_window_t*>(xcb_get_property_value(Reply.get()));
        ids.assign(values, values + count);
        return ids;
    }

    std::vector<xcb_window_t> ClientList()
    {
        return Windows(Property(FRoot, Atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 65536));
    }

    std::vector<xcb_window_t> RootChildren()
    {
        std::vector<xcb_window_t> ids;
        TXcbReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(FConnection, xcb_query_tree(FConnection, FRoot), nullptr));
        if (!tree)
            return ids;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        ids.assign(children, children + xcb_query_tree_children_length(tree.get()));
        return ids;
    }

    bool HasWindowManager()
    {
        return !Windows(Property(FRoot, Atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 1)).empty();
    }

    std::string Title(xcb_window_t Window)
    {
        // 500 characters of up to four bytes each.
        const std::uint32_t longs = 500;
        if (auto utf8 = Property(Window, Atom("_NET_WM_NAME"), Atom("UTF8_STRING"), longs);
            utf8 && utf8->format == 8 && xcb_get_property_value_length(utf8.get()) > 0)
            return std::string(static_cast<const char*>(xcb_get_property_value(utf8.get())),
                               static_cast<std::size_t>(xcb_get_property_value_length(utf8.get())));
        if (auto name = Property(Window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, longs); name && name->format == 8)
            return Latin1ToUtf8(static_cast<const char*>(xcb_get_property_value(name.get())),
                                xcb_get_property_value_length(name.get()));
        return std::string();
    }

    bool Viewable(xcb_window_t Window)
    {
        TXcbReply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
            FConnection, xcb_get_window_attributes(FConnection, Window), nullptr));
        return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    bool Iconic(xcb_window_t Window)
    {
        const xcb_atom_t wmState = Atom("WM_STATE");
        auto state = Property(Window, wmState, wmState, 2);
        if (!state || state->format != 32 || xcb_get_property_value_length(state.get()) < 4)
            return false;
        const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(state.get()));
        return values[0] == 3;  // IconicState
    }

    void SendToRoot(xcb_window_t Window, xcb_atom_t Type, std::initializer_list<std::uint32_t> Data)
    {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = Window;
        event.type = Type;
        int i = 0;
        for (std::uint32_t value : Data)
            event.data.data32[i++] = value;
        xcb_send_event(FConnection, 0, FRoot,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
    }

    bool FTried = false;
    xcb_connection_t* FConnection = nullptr;
    xcb_window_t FRoot = 0;
};

TvbkDesktopWindows* Installed = nullptr;

}  // namespace

TvbkDesktopWindows& DesktopWindows()
{
    if (Installed != nullptr)
        return *Installed;
    static TX11DesktopWindows own;
    return own;
}

TvbkDesktopWindows* vbkSetDesktopWindows(TvbkDesktopWindows* Desktop)
{
    TvbkDesktopWindows* before = Installed;
    Installed = Desktop;
    return before;
}
