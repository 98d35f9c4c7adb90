#pragma once
// A connection of its own to the X server with a hidden window, through
// which the clipboard speaks the selection protocol: SDL's connections
// answer nothing while the message thread is busy. Used by one thread.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform::detail {

using SteadyTime = std::chrono::steady_clock::time_point;

struct FreeEvent
{
    void operator()(xcb_generic_event_t* event) const;
};
using XcbEvent = std::unique_ptr<xcb_generic_event_t, FreeEvent>;

// The event's kind without the bit that says another client sent it.
inline std::uint8_t KindOf(const xcb_generic_event_t& event)
{
    return event.response_type & 0x7F;
}

// A property's value as the server holds it.
struct PropertyValue
{
    xcb_atom_t type = XCB_NONE;
    std::uint8_t format = 0;
    std::string bytes;
};

class SelectionWindow
{
public:
    // Null when no X server answers.
    static std::unique_ptr<SelectionWindow> Open();
    ~SelectionWindow();
    SelectionWindow(const SelectionWindow&) = delete;
    SelectionWindow& operator=(const SelectionWindow&) = delete;

    xcb_connection_t* Connection() const { return connection_; }
    xcb_window_t Window() const { return window_; }
    bool Broken() const;
    xcb_atom_t Atom(const std::string& name);
    // The most bytes one property change may carry.
    std::size_t MaxPropertyBytes() const;

    // Events that a wait does not take go here.
    void SetOtherEvents(std::function<void(const xcb_generic_event_t&)> handler) { others_ = std::move(handler); }
    // The next event; null at the deadline, when wakeFd becomes readable,
    // or at once when the connection breaks. On a connection broken before,
    // only the deadline or wakeFd ends the wait.
    XcbEvent Next(SteadyTime deadline, int wakeFd = -1);
    // The first event that `wanted` takes, handing on the others; null at the deadline.
    XcbEvent WaitFor(const std::function<bool(const xcb_generic_event_t&)>& wanted, SteadyTime deadline);
    // The server's time, learnt from a change to a property of the window.
    std::optional<xcb_timestamp_t> ServerTime(SteadyTime deadline);
    xcb_window_t SelectionOwner(xcb_atom_t selection);
    // Tells the requestor that its request was answered in the property, or refused with None.
    void Notify(const xcb_selection_request_event_t& request, xcb_atom_t property);
    // Replaces the property's value with `count` units of the format: the
    // request's number, which the events that follow it carry; none, sending
    // nothing, when one request cannot carry them.
    std::optional<std::uint32_t> ReplaceProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                                                 std::uint8_t format, std::size_t count, const void* units);
    // The whole value, deleted from the window when asked; none when the
    // window or the property is gone, or when it holds more than `most`
    // bytes, which are then not fetched (but still deleted when asked).
    std::optional<PropertyValue> ReadProperty(xcb_window_t window, xcb_atom_t property, bool remove, std::size_t most);

private:
    SelectionWindow(xcb_connection_t* connection, xcb_window_t window) : connection_(connection), window_(window) {}

    xcb_connection_t* connection_;
    xcb_window_t window_;
    std::map<std::string, xcb_atom_t> atoms_;
    std::function<void(const xcb_generic_event_t&)> others_;
};

}  // namespace platform::detail
