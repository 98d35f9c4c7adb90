/*
 * Gives the selection protocol an XCB connection of its own and a hidden input-only window. Open
 * connects and creates the window, listening for property changes. Next waits on the connection
 * together with an optional wake-up descriptor. WaitFor builds on Next and hands each unwanted
 * event to the handler set by SetOtherEvents. ServerTime, ReplaceProperty and ReadProperty rest on
 * those waits and on the server's request-size limit, and atoms are interned once and cached by
 * name.
 */
#include "x11_selection_window.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace platform::detail {
namespace {

// Some headroom under the server's limit for the request's own fields.
constexpr std::size_t kRequestHeader = 64;

// The result is clamped to 0..60000 ms. A past deadline therefore polls without blocking, and a
// far one is waited for in slices of at most a minute, with Next looping until the deadline is
// truly reached.
int MillisecondsUntil(SteadyTime deadline)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, 60'000));
}

// Empties the wake-up descriptor so that the next wait does not end at once on the same wake-up.
void DrainWakeups(int fd)
{
    char bytes[64];
    while (read(fd, bytes, sizeof bytes) > 0) {
    }
}

}  // namespace

void FreeEvent::operator()(xcb_generic_event_t* event) const
{
    std::free(event);
}

std::unique_ptr<SelectionWindow> SelectionWindow::Open()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // ServerTime and INCR pieces both wait on property-change events. The 1x1 window at -10,-10 is
    // input-only, so nothing is ever drawn.
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, -10, -10, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    xcb_flush(connection);
    return std::unique_ptr<SelectionWindow>(new SelectionWindow(connection, window));
}

SelectionWindow::~SelectionWindow()
{
    xcb_destroy_window(connection_, window_);
    xcb_disconnect(connection_);
}

bool SelectionWindow::Broken() const
{
    return xcb_connection_has_error(connection_) != 0;
}

xcb_atom_t SelectionWindow::Atom(const std::string& name)
{
    // Only atoms the server gave are cached, so a failed lookup is tried again on the next call.
    // Interning is not only-if-exists, so an unknown name is created.
    if (auto found = atoms_.find(name); found != atoms_.end())
        return found->second;
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : XCB_NONE;
    std::free(reply);
    if (atom != XCB_NONE)
        atoms_[name] = atom;
    return atom;
}

std::size_t SelectionWindow::MaxPropertyBytes() const
{
    // The server's limit is counted in 4-byte units: 65535 units give 262140 - 64 = 262076 bytes.
    return std::size_t{xcb_get_maximum_request_length(connection_)} * 4 - kRequestHeader;
}

XcbEvent SelectionWindow::Next(SteadyTime deadline, int wakeFd)
{
    if (Broken()) {
        // Nothing comes from the server any more: only a wake-up ends the wait.
        pollfd wake{wakeFd, POLLIN, 0};
        if (wakeFd >= 0 && poll(&wake, 1, MillisecondsUntil(deadline)) > 0)
            DrainWakeups(wakeFd);
        return nullptr;
    }
    for (;;) {
        // Queued events are taken first; the socket is polled only when none is queued.
        if (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
            return XcbEvent(event);
        if (Broken())
            return nullptr;
        // Requests still in the buffer must reach the server before sleeping, or the awaited
        // answer would never be sent.
        xcb_flush(connection_);
        pollfd watched[2] = {{xcb_get_file_descriptor(connection_), POLLIN, 0}, {wakeFd, POLLIN, 0}};
        const int ready = poll(watched, wakeFd >= 0 ? 2 : 1, MillisecondsUntil(deadline));
        if (ready > 0 && wakeFd >= 0 && (watched[1].revents & POLLIN) != 0) {
            DrainWakeups(wakeFd);
            return nullptr;
        }
        // A poll that timed out before the deadline was cut short by the one-minute cap. That
        // case, an error, or a readable connection all loop back to read again.
        if (ready == 0 && std::chrono::steady_clock::now() >= deadline)
            return nullptr;
    }
}

XcbEvent SelectionWindow::WaitFor(const std::function<bool(const xcb_generic_event_t&)>& wanted, SteadyTime deadline)
{
    while (XcbEvent event = Next(deadline)) {
        if (wanted(*event))
            return event;
        // Events that are not wanted go to the other-events handler instead of being dropped.
        if (others_)
            others_(*event);
    }
    return nullptr;
}

std::optional<xcb_timestamp_t> SelectionWindow::ServerTime(SteadyTime deadline)
{
    const xcb_atom_t clock = Atom("VQ_SELECTION_TIME");
    // Appending zero bytes leaves the value unchanged but still makes the server send a
    // PropertyNotify stamped with its current time.
    xcb_change_property(connection_, XCB_PROP_MODE_APPEND, window_, clock, XCB_ATOM_INTEGER, 8, 0, nullptr);
    XcbEvent changed = WaitFor(
        [&](const xcb_generic_event_t& event) {
            const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
            return KindOf(event) == XCB_PROPERTY_NOTIFY && notify.window == window_ && notify.atom == clock;
        },
        deadline);
    if (!changed)
        return std::nullopt;
    return reinterpret_cast<const xcb_property_notify_event_t&>(*changed).time;
}

xcb_window_t SelectionWindow::SelectionOwner(xcb_atom_t selection)
{
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, selection), nullptr);
    const xcb_window_t owner = reply != nullptr ? reply->owner : XCB_NONE;
    std::free(reply);
    return owner;
}

void SelectionWindow::Notify(const xcb_selection_request_event_t& request, xcb_atom_t property)
{
    // Events go over the wire as 32 bytes whatever their kind.
    char wire[32] = {};
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    static_assert(sizeof notify <= sizeof wire);
    std::memcpy(wire, &notify, sizeof notify);
    // With no propagation and an empty event mask, the event goes to the client that created the
    // requestor window.
    xcb_send_event(connection_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, wire);
    xcb_flush(connection_);
}

std::optional<std::uint32_t> SelectionWindow::ReplaceProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                                                              std::uint8_t format, std::size_t count, const void* units)
{
    // A request past the server's limit would close the whole connection.
    if (count > MaxPropertyBytes() / (format / 8))
        return std::nullopt;
    // With format 32 the byte limit is divided by 4, so at 262076 bytes no more than 65519 units
    // fit in one request.
    return xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, property, type, format,
                               static_cast<std::uint32_t>(count), units)
        .sequence;
}

std::optional<PropertyValue> SelectionWindow::ReadProperty(xcb_window_t window, xcb_atom_t property, bool remove,
                                                           std::size_t most)
{
    // Its size first, so that no more than `most` bytes are ever fetched.
    xcb_get_property_reply_t* sized = xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr);
    // A read of length 0 returns no data but reports the whole size in bytes_after.
    const bool present = sized != nullptr && sized->type != XCB_NONE;
    const std::size_t size = present ? sized->bytes_after : 0;
    std::free(sized);
    if (!present)
        return std::nullopt;
    if (size > most) {
        // An oversized value is still deleted so that it is not left behind for the next read.
        if (remove)
            xcb_delete_property(connection_, window, property);
        return std::nullopt;
    }
    // Asked in one piece: a property is deleted only once it was read whole.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, remove ? 1 : 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                         static_cast<std::uint32_t>((size + 3) / 4)),
        nullptr);
    // The length is rounded up to 4-byte units, so 5 bytes ask for 2 units, or 8 bytes. The server
    // deletes only when bytes_after comes back as 0, so a value that grew meanwhile stays in place
    // and the read gives none.
    std::optional<PropertyValue> value;
    const auto length = reply != nullptr ? static_cast<std::size_t>(xcb_get_property_value_length(reply)) : 0;
    // One that grew since its size was asked is still being written.
    if (reply != nullptr && reply->type != XCB_NONE && reply->bytes_after == 0 && length <= most)
        value = PropertyValue{reply->type, reply->format,
                              std::string(static_cast<const char*>(xcb_get_property_value(reply)), length)};
    std::free(reply);
    return value;
}

}  // namespace platform::detail
