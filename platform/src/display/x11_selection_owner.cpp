/*
 * Serves the X CLIPBOARD selection for one SelectionWindow over xcb. Take claims ownership and
 * stores what was offered: named blocks keyed by atom, plus text both as UTF-8 and as Latin-1.
 * Handle routes the window's events: a SelectionRequest is converted and answered, a
 * SelectionClear drops the data, and a property deletion sends the next piece of a large transfer.
 * Transfers wait in a list, each with a deadline; NextGiveUp gives the earliest of these, and
 * GiveUpStalled ends those that have passed.
 */
#include "x11_selection_owner.h"

#include "x11_latin1.h"

#include <algorithm>
#include <cstring>

namespace platform::detail {
namespace {

// A requestor that takes no piece for this long has gone or given up.
constexpr std::chrono::seconds kPiecePatience{5};
// Larger blocks go in pieces of this size, as small requests that keep
// the server free for other programs between them.
constexpr std::size_t kLargestPiece = 64 * 1024;
// Far more pairs than there are targets to ask for; a longer list of
// MULTIPLE is refused unread.
constexpr std::size_t kMostPairs = 1024;

}  // namespace

SelectionOwner::SelectionOwner(SelectionWindow& window)
    : window_(window), connection_(window.Connection()), clipboard_(window.Atom("CLIPBOARD")),
      targets_(window.Atom("TARGETS")), timestamp_(window.Atom("TIMESTAMP")), multiple_(window.Atom("MULTIPLE")),
      incr_(window.Atom("INCR")), atomPair_(window.Atom("ATOM_PAIR")), utf8_(window.Atom("UTF8_STRING")),
      text_(window.Atom("TEXT")), plainUtf8_(window.Atom("text/plain;charset=utf-8"))
{}

bool SelectionOwner::Take(const ClipboardOffer& offer, xcb_timestamp_t time)
{
    std::map<xcb_atom_t, std::shared_ptr<const std::string>> blocks;
    for (const auto& [name, bytes] : offer.blocks)
        if (const xcb_atom_t atom = window_.Atom(name); atom != XCB_NONE)
            blocks[atom] = std::make_shared<const std::string>(bytes);
    xcb_set_selection_owner(connection_, window_.Window(), clipboard_, time);
    // The server ignores a claim timed earlier than the current owner's, so ownership is confirmed
    // by asking who holds the selection now. On failure, owned_ is false, so nothing is offered.
    owned_ = window_.SelectionOwner(clipboard_) == window_.Window();
    if (!owned_)
        return false;
    since_ = time;
    // The bytes are held in shared_ptr, so a transfer in progress keeps its data after a clear or
    // a new Take.
    blocks_ = std::move(blocks);
    utf8Text_ = offer.text ? std::make_shared<const std::string>(*offer.text) : nullptr;
    // Example: the text "ü€" is stored as is in UTF-8 and as the byte 0xFC followed by '?' in
    // Latin-1.
    latin1Text_ = offer.text ? std::make_shared<const std::string>(Latin1FromUtf8(*offer.text)) : nullptr;
    return true;
}

std::vector<xcb_atom_t> SelectionOwner::DataTargets() const
{
    std::vector<xcb_atom_t> targets;
    if (!owned_)
        return targets;
    for (const auto& [atom, bytes] : blocks_)
        targets.push_back(atom);
    if (utf8Text_)
        targets.insert(targets.end(), {utf8_, plainUtf8_, XCB_ATOM_STRING, text_});
    return targets;
}

void SelectionOwner::Handle(const xcb_generic_event_t& event)
{
    switch (KindOf(event)) {
    case XCB_SELECTION_REQUEST: Answer(reinterpret_cast<const xcb_selection_request_event_t&>(event)); break;
    case XCB_SELECTION_CLEAR: {
        const auto& clear = reinterpret_cast<const xcb_selection_clear_event_t&>(event);
        // A clear for another selection or another owner window leaves the data.
        if (clear.selection == clipboard_ && clear.owner == window_.Window()) {
            owned_ = false;
            blocks_.clear();
            utf8Text_.reset();
            latin1Text_.reset();
        }
        break;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        // Only deletions drive transfers; new values, including our own writes, are ignored.
        if (notify.state == XCB_PROPERTY_DELETE)
            SendPiece(notify, event.full_sequence);
        break;
    }
    default: break;
    }
}

SteadyTime SelectionOwner::NextGiveUp() const
{
    // With no transfer, the maximum time point means there is no deadline to wake for.
    SteadyTime next = SteadyTime::max();
    for (const Transfer& transfer : transfers_)
        next = std::min(next, transfer.giveUp);
    return next;
}

void SelectionOwner::GiveUpStalled()
{
    const SteadyTime now = std::chrono::steady_clock::now();
    EndWhere([&](const Transfer& transfer) { return transfer.giveUp <= now; });
}

void SelectionOwner::Answer(const xcb_selection_request_event_t& request)
{
    // Very old clients name no property: the target is the property then.
    const xcb_atom_t property = request.property != XCB_NONE ? request.property : request.target;
    // Requests timed before this owner took the selection are refused, as are those for another
    // selection or window; CurrentTime is accepted.
    const bool ours = owned_ && request.selection == clipboard_ && request.owner == window_.Window() &&
                      (request.time == XCB_CURRENT_TIME || request.time >= since_);
    const bool done = ours && Convert(request.requestor, request.target, property, false);
    // A notify goes out for every request, with None when it was refused or failed, so no
    // requestor waits in vain.
    window_.Notify(request, done ? property : XCB_NONE);
}

bool SelectionOwner::Convert(xcb_window_t requestor, xcb_atom_t target, xcb_atom_t property, bool inMultiple)
{
    // The requestor asks into the property again: it gave up what went there in pieces.
    EndWhere(
        [&](const Transfer& transfer) { return transfer.requestor == requestor && transfer.property == property; });
    if (target == targets_) {
        std::vector<xcb_atom_t> targets = DataTargets();
        // TARGETS lists itself, TIMESTAMP and MULTIPLE first, then the data targets.
        targets.insert(targets.begin(), {targets_, timestamp_, multiple_});
        return window_.ReplaceProperty(requestor, property, XCB_ATOM_ATOM, 32, targets.size(), targets.data())
            .has_value();
    }
    if (target == timestamp_)
        return window_.ReplaceProperty(requestor, property, XCB_ATOM_INTEGER, 32, 1, &since_).has_value();
    if (target == multiple_)
        return !inMultiple && ConvertEach(requestor, property);
    const std::optional<Data> data = DataFor(target);
    return data && Put(requestor, property, *data);
}

// MULTIPLE: the property holds pairs of target and property; a pair that
// cannot be converted gets None for its property.
bool SelectionOwner::ConvertEach(xcb_window_t requestor, xcb_atom_t property)
{
    std::optional<PropertyValue> pairs =
        window_.ReadProperty(requestor, property, false, kMostPairs * 2 * sizeof(xcb_atom_t));
    // At most 1024 pairs, or 8192 bytes, are read; a list not in format 32, or not a whole number
    // of 8-byte pairs, is refused.
    if (!pairs || pairs->format != 32 || pairs->bytes.size() % 8 != 0)
        return false;
    std::vector<xcb_atom_t> atoms(pairs->bytes.size() / 4);
    std::memcpy(atoms.data(), pairs->bytes.data(), pairs->bytes.size());
    for (std::size_t pair = 0; pair + 1 < atoms.size(); pair += 2) {
        // A pair that already names None as its property, or that fails to convert, is written
        // back with None; the others keep their property.
        if (atoms[pair + 1] == XCB_NONE || !Convert(requestor, atoms[pair], atoms[pair + 1], true))
            atoms[pair + 1] = XCB_NONE;
    }
    // The list goes back with its own type, so the requestor reads from it which pairs succeeded.
    return window_.ReplaceProperty(requestor, property, pairs->type, 32, atoms.size(), atoms.data()).has_value();
}

std::optional<SelectionOwner::Data> SelectionOwner::DataFor(xcb_atom_t target) const
{
    if (auto found = blocks_.find(target); found != blocks_.end())
        return Data{target, found->second};
    if (!utf8Text_)
        return std::nullopt;
    // TEXT is answered with UTF-8 bytes, and the reply's type says UTF8_STRING, so the requestor
    // knows the encoding.
    if (target == utf8_ || target == text_)
        return Data{utf8_, utf8Text_};
    if (target == plainUtf8_)
        return Data{plainUtf8_, utf8Text_};
    if (target == XCB_ATOM_STRING)
        return Data{XCB_ATOM_STRING, latin1Text_};
    return std::nullopt;
}

std::size_t SelectionOwner::PieceBytes() const
{
    // A piece never exceeds what the server takes in one request, nor 64 KiB.
    return std::min(window_.MaxPropertyBytes(), kLargestPiece);
}

bool SelectionOwner::Put(xcb_window_t requestor, xcb_atom_t property, const Data& data)
{
    const std::string& bytes = *data.bytes;
    if (bytes.size() <= PieceBytes())
        return window_.ReplaceProperty(requestor, property, data.type, 8, bytes.size(), bytes.data()).has_value();
    // In pieces: each goes once the requestor has deleted the one before.
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Watching property changes on the requestor's window brings the deletions that drive the
    // pieces; our own window already watches its properties.
    if (requestor != window_.Window())
        xcb_change_window_attributes(connection_, requestor, XCB_CW_EVENT_MASK, &events);
    const auto size = static_cast<std::uint32_t>(bytes.size());
    // The INCR header holds the total size. Its request sequence becomes written, so that only
    // deletions the server did after it count.
    const std::optional<std::uint32_t> header = window_.ReplaceProperty(requestor, property, incr_, 32, 1, &size);
    if (!header)
        return false;
    // Example: 200000 bytes in 65536-byte pieces go as three full pieces and one of 3392, after
    // which an empty piece ends the transfer.
    transfers_.push_back({requestor, property, data, 0, *header, std::chrono::steady_clock::now() + kPiecePatience});
    return true;
}

void SelectionOwner::SendPiece(const xcb_property_notify_event_t& deleted, std::uint32_t sequence)
{
    // A delete that the server did before it did our last write there took
    // something else: what was there before, as when the requestor takes
    // an answer it gave up on after asking again.
    auto transfer = std::find_if(transfers_.begin(), transfers_.end(), [&](const Transfer& each) {
        return each.requestor == deleted.window && each.property == deleted.atom &&
               static_cast<std::int32_t>(sequence - each.written) >= 0;
    });
    if (transfer == transfers_.end())
        return;
    const std::string& bytes = *transfer->data.bytes;
    // The last piece is empty.
    const std::size_t piece = std::min(bytes.size() - transfer->sent, PieceBytes());
    const std::optional<std::uint32_t> written = window_.ReplaceProperty(
        transfer->requestor, transfer->property, transfer->data.type, 8, piece, bytes.data() + transfer->sent);
    // A failed write or the empty last piece ends the transfer; otherwise the deadline starts
    // again from this piece.
    if (!written || piece == 0) {
        End(transfer);
    } else {
        transfer->sent += piece;
        transfer->written = *written;
        transfer->giveUp = std::chrono::steady_clock::now() + kPiecePatience;
    }
    // The flush makes the piece go out now.
    xcb_flush(connection_);
}

std::list<SelectionOwner::Transfer>::iterator SelectionOwner::End(std::list<Transfer>::iterator transfer)
{
    const xcb_window_t requestor = transfer->requestor;
    auto next = transfers_.erase(transfer);
    // The clipboard's own window keeps watching its properties.
    if (requestor != window_.Window() && std::none_of(transfers_.begin(), transfers_.end(), [&](const Transfer& each) {
            return each.requestor == requestor;
        })) {
        const std::uint32_t none = XCB_EVENT_MASK_NO_EVENT;
        xcb_change_window_attributes(connection_, requestor, XCB_CW_EVENT_MASK, &none);
    }
    return next;
}

void SelectionOwner::EndWhere(const std::function<bool(const Transfer&)>& ended)
{
    for (auto transfer = transfers_.begin(); transfer != transfers_.end();)
        transfer = ended(*transfer) ? End(transfer) : std::next(transfer);
}

}  // namespace platform::detail
