#pragma once
// This process's side as the owner of the CLIPBOARD selection: it answers
// every program that asks, with TARGETS, TIMESTAMP and MULTIPLE as ICCCM
// has them, each offered block under its format's name and the text in
// the encodings programs ask for; a large block goes in pieces (INCR).
#include "../shared_clipboard.h"
#include "x11_selection_window.h"

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <vector>

namespace platform::detail {

class SelectionOwner
{
public:
    explicit SelectionOwner(SelectionWindow& window);

    // Owns the selection from `time` on with what is offered.
    bool Take(const ClipboardOffer& offer, xcb_timestamp_t time);
    bool Owns() const { return owned_; }
    // What a clipboard manager is asked to keep: every target that carries data.
    std::vector<xcb_atom_t> DataTargets() const;
    // A request, a lost selection, or a requestor taking a piece.
    void Handle(const xcb_generic_event_t& event);
    // When the oldest piece not taken is given up.
    SteadyTime NextGiveUp() const;
    void GiveUpStalled();

private:
    struct Data
    {
        xcb_atom_t type;
        std::shared_ptr<const std::string> bytes;
    };
    struct Transfer
    {
        xcb_window_t requestor;
        xcb_atom_t property;
        Data data;
        std::size_t sent;
        // The number of the request that put what is there now.
        std::uint32_t written;
        SteadyTime giveUp;
    };

    void Answer(const xcb_selection_request_event_t& request);
    bool Convert(xcb_window_t requestor, xcb_atom_t target, xcb_atom_t property, bool inMultiple);
    bool ConvertEach(xcb_window_t requestor, xcb_atom_t property);
    std::optional<Data> DataFor(xcb_atom_t target) const;
    std::size_t PieceBytes() const;
    bool Put(xcb_window_t requestor, xcb_atom_t property, const Data& data);
    // `sequence`: the last request of ours the server had done at the delete.
    void SendPiece(const xcb_property_notify_event_t& deleted, std::uint32_t sequence);
    // Ends a transfer in pieces, and watching its requestor once none goes there; the next one.
    std::list<Transfer>::iterator End(std::list<Transfer>::iterator transfer);
    void EndWhere(const std::function<bool(const Transfer&)>& ended);

    SelectionWindow& window_;
    xcb_connection_t* connection_;
    xcb_atom_t clipboard_, targets_, timestamp_, multiple_, incr_, atomPair_, utf8_, text_, plainUtf8_;
    bool owned_ = false;
    xcb_timestamp_t since_ = 0;
    std::map<xcb_atom_t, std::shared_ptr<const std::string>> blocks_;
    std::shared_ptr<const std::string> utf8Text_, latin1Text_;
    std::list<Transfer> transfers_;
};

}  // namespace platform::detail
