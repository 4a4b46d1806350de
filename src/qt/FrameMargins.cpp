/*
 * Works out how thick a window's frame is on each side, in Qt's device-independent pixels. A
 * visible window is measured from its own frame and client rectangles. For any other, a QWindow
 * with the same flags and size limits is created but not shown. On X11 its id goes to the window
 * manager in a request message and the answer is polled from a property of that window; elsewhere
 * QWindow reports its margins itself.
 */
#include "qt/FrameMargins.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace kelvaro {

namespace {

constexpr auto frameExtentsWait = std::chrono::milliseconds(500);

// xcb allocates its replies with malloc, so they have to be released with free, not delete.
template <typename Reply> using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> ReplyPointer<Reply> owned(Reply* reply)
{
    return ReplyPointer<Reply>(reply, &std::free);
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    // The 0 asks the server to create the atom if it does not exist yet, so XCB_ATOM_NONE comes
    // back only when the request itself fails.
    const auto reply = owned(xcb_intern_atom_reply(connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t { XCB_ATOM_NONE };
}

ReplyPointer<xcb_get_property_reply_t> property(
    xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    // The length is counted in four-byte units: 4096 of them read at most 16384 bytes.
    return owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, type, 0, 4096), nullptr));
}

bool windowManagerSupports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t feature)
{
    const auto supported
        = property(connection, root, atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    if (!supported || supported->format != 32) {
        return false;
    }
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
    // The length is in bytes and an atom takes four: 40 bytes hold 10 atoms.
    const int count = xcb_get_property_value_length(supported.get()) / 4;
    return std::find(atoms, atoms + count, feature) != atoms + count;
}

xcb_window_t rootOf(xcb_connection_t* connection, xcb_window_t window)
{
    const auto tree
        = owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    return tree ? tree->root : xcb_window_t { XCB_WINDOW_NONE };
}

// Asks the window manager how it would frame a window like probe, which is
// never mapped, and waits a moment for its answer.
QMargins requestedFrameExtents(xcb_connection_t* connection, xcb_window_t probe)
{
    const xcb_window_t root = rootOf(connection, probe);
    const xcb_atom_t request = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(connection, "_NET_FRAME_EXTENTS");
    // With no manager to answer, the loop below would use up its whole wait, so zero margins are
    // returned at once.
    if (root == XCB_WINDOW_NONE || !windowManagerSupports(connection, root, request)) {
        return {};
    }
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = probe;
    message.type = request;
    // It goes to the root window with these masks because that is where a window manager listens
    // for such requests.
    xcb_send_event(connection, 0, root,
        XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
        reinterpret_cast<const char*>(&message));
    xcb_flush(connection);

    const auto deadline = std::chrono::steady_clock::now() + frameExtentsWait;
    while (std::chrono::steady_clock::now() < deadline) {
        const auto reply = property(connection, probe, extents, XCB_ATOM_CARDINAL);
        // Four 32-bit values make 16 bytes. A property not set yet has format 0, so the loop tries
        // again.
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 16) {
            const auto* values
                = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
            // left, right, top, bottom
            return QMargins(static_cast<int>(values[0]), static_cast<int>(values[2]),
                static_cast<int>(values[1]), static_cast<int>(values[3]));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return {};
}

// Asks the platform through a never-shown window of the same kind and
// resizability: the window itself is created only when it is shown, so
// that the position given before then still places its frame.
QMargins probedFrameMargins(const QWidget& window)
{
    QWindow probe;
    probe.setFlags(window.windowFlags());
    probe.setMinimumSize(window.minimumSize());
    probe.setMaximumSize(window.maximumSize());
    probe.create();
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || x11 == nullptr
        || x11->connection() == nullptr) {
        return probe.frameMargins();
    }
    const QMargins extents
        = requestedFrameExtents(x11->connection(), static_cast<xcb_window_t>(probe.winId()));
    // X11 counts device pixels, Qt's geometry does not: a title bar of 60 at a ratio of 2 becomes
    // 30.
    const qreal ratio = probe.devicePixelRatio();
    return QMargins(qRound(extents.left() / ratio), qRound(extents.top() / ratio),
        qRound(extents.right() / ratio), qRound(extents.bottom() / ratio));
}

} // namespace

QMargins frameMargins(QWidget& window)
{
    if (window.isVisible()) {
        // QRect::right() is left + width - 1 for both rectangles, so the ones cancel out and the
        // differences are exact.
        const QRect frame = window.frameGeometry();
        const QRect client = window.geometry();
        return QMargins(client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom());
    }
    return probedFrameMargins(window);
}

} // namespace kelvaro
