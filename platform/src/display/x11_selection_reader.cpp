/*
 * Reads a selection as the requesting side. ReadSelection learns the server's time, clears the
 * answer property, asks for the conversion and waits for the owner's notice. ReadAnswer then takes
 * the property, and an INCR answer is followed through ReadPieces. Each wait goes through
 * SelectionWindow::WaitFor with a deadline from StepDeadline, so any other events that arrive
 * meanwhile still reach the window's other-events handler.
 */
#include "x11_selection_reader.h"

#include <algorithm>

namespace platform::detail {
namespace {

// An owner trickling its pieces does not hold the reader longer than this.
constexpr std::chrono::seconds kWholeAnswerPatience{15};

// Each step may take kAnswerPatience but never runs past `last`: 14 seconds into a 15-second INCR
// answer, the next piece gets 1 second, not 3.
SteadyTime StepDeadline(SteadyTime last = SteadyTime::max())
{
    return std::min(std::chrono::steady_clock::now() + kAnswerPatience, last);
}

// The pieces of an INCR answer, each put into the property and taken
// (deleted) here, up to the empty one that ends it.
std::optional<PropertyValue> ReadPieces(SelectionWindow& window, xcb_atom_t property, std::size_t largest)
{
    PropertyValue whole;
    const SteadyTime last = std::chrono::steady_clock::now() + kWholeAnswerPatience;
    for (;;) {
        const bool piece = window.WaitFor(
                               [&](const xcb_generic_event_t& event) {
                                   const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
                                   return KindOf(event) == XCB_PROPERTY_NOTIFY && notify.window == window.Window() &&
                                          notify.atom == property && notify.state == XCB_PROPERTY_NEW_VALUE;
                               },
                               StepDeadline(last)) != nullptr;
        // Deleting each piece as it is read is what asks the owner for the next one. Passing the
        // budget that is left keeps the sum within `largest`, since each earlier read held no more
        // than what was left then.
        std::optional<PropertyValue> value =
            piece ? window.ReadProperty(window.Window(), property, true, largest - whole.bytes.size()) : std::nullopt;
        if (!value)
            return std::nullopt;
        if (value->bytes.empty())
            return whole;
        if (whole.type == XCB_NONE) {
            whole.type = value->type;
            whole.format = value->format;
        }
        whole.bytes += value->bytes;
    }
}

}  // namespace

std::optional<PropertyValue> ReadSelection(SelectionWindow& window, xcb_atom_t selection, xcb_atom_t target,
                                           std::size_t largest)
{
    const xcb_atom_t property = window.Atom(kAnswerProperty);
    const std::optional<xcb_timestamp_t> time = window.ServerTime(StepDeadline());
    if (!time)
        return std::nullopt;
    // Without this, a value left over from an earlier answer that was given up would be read as
    // this one.
    xcb_delete_property(window.Connection(), window.Window(), property);
    xcb_convert_selection(window.Connection(), window.Window(), selection, target, property, *time);
    // An answer to an earlier request that was given up on names another time.
    const XcbEvent answer = window.WaitFor(
        [&](const xcb_generic_event_t& event) {
            const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(event);
            return KindOf(event) == XCB_SELECTION_NOTIFY && notify.requestor == window.Window() &&
                   notify.selection == selection && notify.target == target &&
                   (notify.time == *time || notify.time == XCB_CURRENT_TIME);
        },
        StepDeadline());
    if (!answer || reinterpret_cast<const xcb_selection_notify_event_t&>(*answer).property == XCB_NONE)
        return std::nullopt;
    return ReadAnswer(window, property, largest);
}

std::optional<PropertyValue> ReadAnswer(SelectionWindow& window, xcb_atom_t property, std::size_t largest)
{
    std::optional<PropertyValue> value = window.ReadProperty(window.Window(), property, true, largest);
    // The INCR property holds no data itself; reading and deleting it is the owner's signal to
    // start sending pieces.
    if (value && value->type == window.Atom("INCR"))
        return ReadPieces(window, property, largest);
    return value;
}

}  // namespace platform::detail
