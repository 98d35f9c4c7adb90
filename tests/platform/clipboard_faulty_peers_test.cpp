// The clipboard beside programs that send what they should not: a request
// for more targets than an answer can carry, an answer larger than any
// block, a request again into a property while an answer in pieces still
// goes there (and a late delete of its piece), and the clipboard's
// connection closed under it.
#include "shared_clipboard_fixture.h"
#include "support/WaitUntil.h"
#include "x11_clipboard_peers.h"

#include "platform/src/display/backend.h"
#include "platform/src/display/x11_selection_reader.h"
#include "platform/src/display/x11_selection_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using namespace clipboard_test;
using namespace platform::detail;
using namespace std::chrono_literals;
using test_support::WaitUntil;

// Where two byte strings part, for a failure message that does not print them.
std::string Parting(const std::string& got, const std::string& wanted)
{
    const auto [at, unused] = std::mismatch(got.begin(), got.end(), wanted.begin(), wanted.end());
    return "got " + std::to_string(got.size()) + " bytes of " + std::to_string(wanted.size()) + ", the same up to " +
           std::to_string(at - got.begin());
}

XcbEvent WaitForSelectionNotify(SelectionWindow& window)
{
    return window.WaitFor([](const xcb_generic_event_t& event) { return KindOf(event) == XCB_SELECTION_NOTIFY; },
                          std::chrono::steady_clock::now() + 10s);
}

TEST_F(SharedClipboardTest, AnOversizedManyTargetsRequestIsRefusedAndTheClipboardGoesOn)
{
    PutBlocks({{CF_TEXT, BytesOf("before")}});
    // More pairs than one request of the server can carry back.
    const std::optional<xcb_atom_t> answer = AskForManyTargets(2'100'000);
    ASSERT_TRUE(answer.has_value()) << "no answer";
    EXPECT_EQ(*answer, static_cast<xcb_atom_t>(XCB_NONE)) << "refused";

    EXPECT_EQ(XclipReads("UTF8_STRING"), "before") << "another program still gets the copy";
    PutBlocks({{CF_TEXT, BytesOf("after")}});
    EXPECT_EQ(XclipReads("UTF8_STRING"), "after") << "a new copy reaches the desktop";
}

// The reader's bound, smaller here than a block's: the server builds and
// hands over an answer of that size quickly enough on a busy machine to
// stay within each step's patience.
TEST_F(SharedClipboardTest, AnAnswerInOnePropertyLargerThanAnyBlockIsRefused)
{
    constexpr std::size_t kLargest = 1024 * 1024;
    const auto asking = SelectionWindow::Open();
    ASSERT_NE(asking, nullptr);
    for (const std::size_t size : {kLargest, kLargest + 1}) {
        SCOPED_TRACE(size);
        const std::string bytes = Counting(size);
        OneLumpOwner owner("Desktop Test Block", bytes);
        const std::optional<PropertyValue> read =
            ReadSelection(*asking, asking->Atom("CLIPBOARD"), asking->Atom("Desktop Test Block"), kLargest);
        if (size <= kLargest) {
            ASSERT_TRUE(read.has_value()) << "the largest answer is taken";
            EXPECT_TRUE(read->bytes == bytes) << Parting(read->bytes, bytes);
        } else {
            EXPECT_FALSE(read.has_value()) << "read " << read->bytes.size() << " bytes";
        }
    }
}

// A requestor that asked for a block answered in pieces, read and deleted
// the INCR header, and has the first piece waiting in the property it asks
// into, as the reader would ask again.
class AnswerInPiecesTest : public SharedClipboardTest
{
protected:
    void SetUp() override
    {
        SharedClipboardTest::SetUp();
        if (HasFatalFailure())
            return;
        PutBlocks({{RegisterClipboardFormatA("Desktop Test Block"), block_}});
        asking_ = SelectionWindow::Open();
        ASSERT_NE(asking_, nullptr);
        target_ = asking_->Atom("Desktop Test Block");
        property_ = asking_->Atom(kAnswerProperty);
        xcb_convert_selection(asking_->Connection(), asking_->Window(), asking_->Atom("CLIPBOARD"), target_, property_,
                              XCB_CURRENT_TIME);
        ASSERT_NE(WaitForSelectionNotify(*asking_), nullptr);
        const std::optional<PropertyValue> header =
            asking_->ReadProperty(asking_->Window(), property_, true, kReadAtMost);
        ASSERT_TRUE(header && header->type == asking_->Atom("INCR"));
        const XcbEvent piece = asking_->WaitFor(
            [&](const xcb_generic_event_t& event) {
                const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
                return KindOf(event) == XCB_PROPERTY_NOTIFY && notify.atom == property_ &&
                       notify.state == XCB_PROPERTY_NEW_VALUE;
            },
            std::chrono::steady_clock::now() + 10s);
        ASSERT_NE(piece, nullptr);
    }

    const std::string block_ = Counting(600 * 1024);
    std::unique_ptr<SelectionWindow> asking_;
    xcb_atom_t target_ = XCB_NONE;
    xcb_atom_t property_ = XCB_NONE;
};

TEST_F(AnswerInPiecesTest, AskingAgainIntoTheSamePropertyEndsTheAnswerInPiecesBefore)
{
    // Given up after the first piece.
    const std::optional<PropertyValue> first = asking_->ReadProperty(asking_->Window(), property_, true, kReadAtMost);
    ASSERT_TRUE(first && !first->bytes.empty());
    EXPECT_EQ(first->bytes, block_.substr(0, first->bytes.size()));

    const std::optional<PropertyValue> again = ReadSelection(*asking_, asking_->Atom("CLIPBOARD"), target_);
    ASSERT_TRUE(again.has_value());
    EXPECT_TRUE(again->bytes == block_) << Parting(again->bytes, block_);
}

// The requestor asks again first and deletes the first piece of before
// only then: that delete is no read of the new answer's header, which
// would otherwise give way to a piece that looks like the whole answer.
TEST_F(AnswerInPiecesTest, ADeleteOfTheAnswerBeforeIsNotTakenForTheNextAnswersRead)
{
    // Held together, so that the owner writes the new header only after the delete.
    xcb_connection_t* connection = asking_->Connection();
    xcb_grab_server(connection);
    xcb_convert_selection(connection, asking_->Window(), asking_->Atom("CLIPBOARD"), target_, property_,
                          XCB_CURRENT_TIME);
    xcb_delete_property(connection, asking_->Window(), property_);
    xcb_ungrab_server(connection);
    xcb_flush(connection);

    ASSERT_NE(WaitForSelectionNotify(*asking_), nullptr);
    const std::optional<PropertyValue> header = asking_->ReadProperty(asking_->Window(), property_, false, kReadAtMost);
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->type, asking_->Atom("INCR")) << header->bytes.size() << " bytes in one property";
    const std::optional<PropertyValue> again = ReadAnswer(*asking_, property_);
    ASSERT_TRUE(again.has_value());
    EXPECT_TRUE(again->bytes == block_) << Parting(again->bytes, block_);
}

// The server closes the clipboard's connection when told to end its client;
// a new connection takes its place and offers the copy again.
TEST_F(SharedClipboardTest, AClipboardConnectionClosedUnderItIsOpenedAgain)
{
    PutBlocks({{CF_TEXT, BytesOf("ours")}});
    {
        const auto killer = SelectionWindow::Open();
        ASSERT_NE(killer, nullptr);
        const xcb_window_t owner = killer->SelectionOwner(killer->Atom("CLIPBOARD"));
        ASSERT_NE(owner, static_cast<xcb_window_t>(XCB_NONE));
        xcb_kill_client(killer->Connection(), owner);
        // A round trip: the client has gone once this returns.
        killer->SelectionOwner(killer->Atom("CLIPBOARD"));
    }
    EXPECT_TRUE(WaitUntil([] { return XclipReads("UTF8_STRING") == "ours"; }, 10s)) << "the copy is offered again";

    XclipOffers("UTF8_STRING", "theirs");
    EXPECT_TRUE(WaitUntil([] { return Narrow() == "theirs"; }, 10s)) << "a paste gave " << Narrow();
    PutBlocks({{CF_TEXT, BytesOf("ours again")}});
    EXPECT_EQ(XclipReads("UTF8_STRING"), "ours again") << "a new copy reaches the desktop";
}

}  // namespace
