// The clipboard on an X server, shared with other programs: xclip, another
// clipboard connection standing for a second editor, a clipboard manager,
// and owners that answer short or not at all.
#include "shared_clipboard_fixture.h"
#include "support/WaitUntil.h"
#include "x11_clipboard_peers.h"

#include "framework/services/HfcClipboard.h"
#include "platform/src/display/backend.h"
#include "platform/src/display/x11_selection_window.h"

#include <platform/display.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace clipboard_test;
using namespace std::chrono_literals;
using platform::detail::SharedClipboard;
using test_support::WaitUntil;

// The block formats of the editor with their sizes: the ten marker kinds
// (header and payload) and the program list's record.
struct Kind
{
    const char* name;
    std::size_t size;
};
// Each name is registered exactly as written, trailing spaces and tab included, so the padding is
// part of the format name another program sees. Sizes are in bytes and are not rounded; the
// largest is 32 + 128,800 = 128,832 bytes.
const Kind kKinds[] = {
    {"Q47300ProgSet  ", 32 + 128'800}, {"Q47300Program  ", 32 + 644}, {"Q47300Timbre   ", 32 + 96},
    {"Q47300Mfx      ", 32 + 24},      {"Q47300MfxSet   ", 32 + 48},  {"Q47300Vocoder  ", 32 + 78},
    {"Q47300Arp      ", 32 + 13},      {"Q47300Global   ", 32 + 164}, {"Q47300Ribbon\t", 32 + 6},
    {"q47300DragProgram", 648},
};

// When only CF_TEXT is put, its bytes are what UTF8_STRING gives. Once CF_UNICODETEXT is present
// too, every UTF-8 target is converted from the UTF-16 text, and the narrow text is ignored.
TEST_F(SharedClipboardTest, TextThisProgramCopiesReachesOtherProgramsInTheirEncodings)
{
    // BytesOf includes the terminator, but xclip reads the text without it, so the terminator is
    // never offered as part of the text.
    PutBlocks({{CF_TEXT, BytesOf("narrow only")}});
    EXPECT_EQ(XclipReads("UTF8_STRING"), "narrow only");
    PutBlocks({{CF_TEXT, BytesOf("narrow")}, {CF_UNICODETEXT, BytesOf(u"wide \u00e9 \u20ac")}});
    EXPECT_EQ(XclipReads("UTF8_STRING"), "wide \xC3\xA9 \xE2\x82\xAC") << "the UTF-16 text, in UTF-8";
    EXPECT_EQ(XclipReads("text/plain;charset=utf-8"), "wide \xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(XclipReads("TEXT"), "wide \xC3\xA9 \xE2\x82\xAC");
    // In the Latin-1 target, é becomes a single byte (0xE9) and the euro sign, which has no
    // Latin-1 byte, becomes '?'.
    EXPECT_EQ(XclipReads("STRING"), "wide \xE9 ?") << "Latin-1, without what it lacks";
    EXPECT_EQ(Narrow(), "narrow") << "what the program put stays as it is";
}

TEST_F(SharedClipboardTest, TextAnotherProgramCopiesIsWhatTheProgramReads)
{
    const UINT own = RegisterClipboardFormatA("Desktop Test Block");
    PutBlocks({{CF_TEXT, BytesOf("ours")}, {own, BytesOf("block")}});
    XclipOffers("UTF8_STRING", "from elsewhere \xE2\x82\xAC");
    // Another program taking the clipboard arrives asynchronously, so this polls until the paste
    // no longer reads this program's own text.
    ASSERT_TRUE(WaitUntil([] { return Narrow() != "ours"; }, 10s)) << "xclip's text never came";
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_EQ(Wide(), u"from elsewhere \u20ac");
    // CF_TEXT built from another program's UTF-8 text keeps the UTF-8 bytes (the euro sign stays
    // E2 82 AC); it is not converted to a narrow code page.
    EXPECT_EQ(Narrow(), "from elsewhere \xE2\x82\xAC");
    EXPECT_FALSE(IsClipboardFormatAvailable(own)) << "the other program's copy replaced ours";

    // A program that offers only Latin-1.
    XclipOffers("STRING", "caf\xE9");
    // Latin-1 byte 0xE9 must arrive in the wide text as U+00E9. On failure the narrow text is
    // printed to show what did arrive.
    ASSERT_TRUE(WaitUntil([] { return Wide() == u"caf\u00e9"; }, 10s)) << Narrow();

    // Copied again here, the text of before is gone everywhere.
    PutBlocks({{own, BytesOf("block")}});
    // PutBlocks empties the clipboard first, so the text xclip offered is dropped. xclip then
    // reads an empty string for a target that is no longer offered.
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(Narrow(), "(none)");
    EXPECT_EQ(XclipReads("UTF8_STRING"), "");
}

// A copy that sets its block without emptying the clipboard first, as the
// program list's does, adds to what this program holds; once another
// program has taken the clipboard, what this program put before is gone
// for good, and the copy offers its block alone.
TEST_F(SharedClipboardTest, ASetWithoutEmptyingNeverOffersWhatAnotherProgramReplaced)
{
    const UINT own = RegisterClipboardFormatA("Desktop Test Block");
    const UINT record = RegisterClipboardFormatA("q47300DragProgram");
    struct Case
    {
        const char* name;
        std::function<void()> meanwhile;
        bool oldStays;
    };
    // Only the first case leaves this program as owner between the put and the added block. In the
    // other two, someone else took the clipboard, so the old text and block must not come back.
    const Case cases[] = {
        {"nobody else took it", [] {}, true},
        {"xclip holds it",
         [] {
             XclipOffers("UTF8_STRING", "Other");
             ASSERT_TRUE(WaitUntil([] { return Narrow() == "Other"; }, 10s)) << "xclip's text never came";
         },
         false},
        {"another took it and went",
         [] {
             auto other = Elsewhere();
             ASSERT_NE(other, nullptr);
             // The other connection offers no blocks and the text "Other". Resetting it closes the
             // connection, so the clipboard is left with no owner and a paste reads "(none)".
             ASSERT_TRUE(other->Offer({{}, "Other"}));
             other.reset();
             EXPECT_EQ(Narrow(), "(none)");
         },
         false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        PutBlocks({{CF_TEXT, BytesOf("Hello")}, {own, BytesOf("old")}});
        each.meanwhile();
        // AddBlock does not call EmptyClipboard, so whether the earlier text and block survive
        // depends only on who held the clipboard meanwhile.
        AddBlock(record, Counting(648));

        // TARGETS comes back one name per line. Searching with the trailing newline matches whole
        // names, so a longer name that merely starts the same way does not count.
        const std::string targets = XclipReads("TARGETS");
        EXPECT_NE(targets.find("q47300DragProgram\n"), std::string::npos) << targets;
        EXPECT_EQ(targets.find("UTF8_STRING\n") != std::string::npos, each.oldStays) << targets;
        EXPECT_EQ(targets.find("Desktop Test Block\n") != std::string::npos, each.oldStays) << targets;
        // When the old text is gone, UTF8_STRING is not offered, and xclip reads an empty string.
        EXPECT_EQ(XclipReads("UTF8_STRING"), each.oldStays ? "Hello" : "");
        EXPECT_EQ(Narrow(), each.oldStays ? "Hello" : "(none)");
        EXPECT_EQ(IsClipboardFormatAvailable(own) != FALSE, each.oldStays);
        EXPECT_EQ(XclipReads("q47300DragProgram"), Counting(648));
    }
}

// Every kind is sent both ways under its exact name: put here and read by another connection, then
// offered by that connection and read here.
TEST_F(SharedClipboardTest, EveryBlockPassesWholeUnderItsNameBothWays)
{
    const auto other = Elsewhere();
    ASSERT_NE(other, nullptr);
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const UINT format = RegisterClipboardFormatA(kind.name);
        const std::string bytes = Counting(kind.size);

        PutBlocks({{format, bytes}});
        EXPECT_TRUE(other->Offers(kind.name));
        EXPECT_EQ(other->Read(kind.name), bytes);

        // This has the same length as the forward bytes but starts one step later in the Counting
        // sequence. A read that returned the forward bytes unchanged would therefore not pass as
        // the returned copy.
        const std::string back = Counting(kind.size + 1).substr(1);
        // The other connection offers one named block and no text (nullopt).
        ASSERT_TRUE(other->Offer({{{kind.name, back}}, std::nullopt}));
        EXPECT_TRUE(IsClipboardFormatAvailable(format));
        ASSERT_TRUE(OpenClipboard(nullptr));
        HANDLE block = GetClipboardData(format);
        ASSERT_NE(block, nullptr);
        // GlobalSize is used as the length, so the handle must be exactly the size offered. A
        // block padded or cut short would fail this comparison.
        EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(block)), GlobalSize(block)), back);
        GlobalUnlock(block);
        CloseClipboard();
    }
    // Any program sees the names.
    PutBlocks({{RegisterClipboardFormatA("q47300DragProgram"), Counting(648)}});
    const std::string targets = XclipReads("TARGETS");
    EXPECT_NE(targets.find("q47300DragProgram\n"), std::string::npos) << targets;
    EXPECT_EQ(XclipReads("q47300DragProgram"), Counting(648));
}

// MULTIPLE, as clipboard managers ask: each pair's target into its
// property, and None for the property of a target not offered.
TEST_F(SharedClipboardTest, ManyTargetsAreAnsweredInOneRequest)
{
    using namespace platform::detail;
    PutBlocks({{RegisterClipboardFormatA("q47300DragProgram"), Counting(648)}, {CF_TEXT, BytesOf("many")}});
    const auto asking = SelectionWindow::Open();
    ASSERT_NE(asking, nullptr);
    const xcb_atom_t pairsProperty = asking->Atom("TEST_PAIRS");
    // The pairs alternate target and property: the block into TEST_BLOCK, the text into TEST_TEXT,
    // and a target no one offered into TEST_NONE.
    std::vector<xcb_atom_t> pairs = {asking->Atom("q47300DragProgram"), asking->Atom("TEST_BLOCK"),
                                     asking->Atom("UTF8_STRING"),       asking->Atom("TEST_TEXT"),
                                     asking->Atom("Not Offered"),       asking->Atom("TEST_NONE")};
    // The pairs are written, as 32-bit ATOM_PAIR data, onto the asking window before conversion is
    // requested. The owner reads them from there.
    xcb_change_property(asking->Connection(), XCB_PROP_MODE_REPLACE, asking->Window(), pairsProperty,
                        asking->Atom("ATOM_PAIR"), 32, static_cast<std::uint32_t>(pairs.size()), pairs.data());
    xcb_convert_selection(asking->Connection(), asking->Window(), asking->Atom("CLIPBOARD"), asking->Atom("MULTIPLE"),
                          pairsProperty, XCB_CURRENT_TIME);
    const auto answer =
        asking->WaitFor([](const xcb_generic_event_t& event) { return KindOf(event) == XCB_SELECTION_NOTIFY; },
                        std::chrono::steady_clock::now() + 10s);
    ASSERT_NE(answer, nullptr) << "no answer";
    // The notify names the pairs property itself, which signals the request as a whole was
    // answered rather than refused (a refusal would be None).
    EXPECT_EQ(reinterpret_cast<const xcb_selection_notify_event_t&>(*answer).property, pairsProperty);
    const auto block = asking->ReadProperty(asking->Window(), asking->Atom("TEST_BLOCK"), false, kReadAtMost);
    const auto text = asking->ReadProperty(asking->Window(), asking->Atom("TEST_TEXT"), false, kReadAtMost);
    ASSERT_TRUE(block && text);
    EXPECT_EQ(block->bytes, Counting(648));
    EXPECT_EQ(text->bytes, "many");
    // A target that is not offered leaves its property unwritten, so reading it gives nothing.
    EXPECT_EQ(asking->ReadProperty(asking->Window(), asking->Atom("TEST_NONE"), false, kReadAtMost), std::nullopt);
    const auto answered = asking->ReadProperty(asking->Window(), pairsProperty, false, kReadAtMost);
    ASSERT_TRUE(answered);
    // The owner writes the pairs back with None in the property slot of each pair it could not
    // answer. Index 5 is the property slot of the pair that was not offered.
    std::vector<xcb_atom_t> after(answered->bytes.size() / sizeof(xcb_atom_t));
    std::memcpy(after.data(), answered->bytes.data(), after.size() * sizeof(xcb_atom_t));
    pairs[5] = XCB_NONE;
    EXPECT_EQ(after, pairs) << "the target not offered has None for its property";
}

// The editor asking its own clipboard's owner, as when it takes the
// clipboard back while asking: a block in pieces, and then the next.
TEST_F(SharedClipboardTest, TheOwnerAnswersItsOwnProcessTooAndAgain)
{
    // This is the process's own shared clipboard. Reading through it makes the request go out over
    // X and back to the owner in this same process.
    SharedClipboard* shared = platform::detail::Display().Clipboard();
    ASSERT_NE(shared, nullptr);
    const std::string bank = Counting(32 + 128'800);
    PutBlocks({{RegisterClipboardFormatA("Q47300ProgSet  "), bank}});
    EXPECT_EQ(shared->Read("Q47300ProgSet  "), bank);
    // Reading a second time checks the owner is ready for a new request once the first answer, all
    // 128,832 bytes, has finished.
    EXPECT_EQ(shared->Read("Q47300ProgSet  "), bank);
}

TEST_F(SharedClipboardTest, AShortBlockFailsTheReadAndAnOwnerThatNeverAnswersGivesNothing)
{
    const UINT format = RegisterClipboardFormatA("q47300DragProgram");
    // The block under this name is 100 bytes, while the program expects 648 bytes for this format.
    XclipOffers("q47300DragProgram", Counting(100));
    ASSERT_TRUE(WaitUntil([&] { return IsClipboardFormatAvailable(format) != FALSE; }, 10s));
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE block = GetClipboardData(format);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 100u) << "exactly what came";
    std::string buffer(648, 'x');
    // GetData asks for 648 bytes, but only 100 exist, so it fails and must not write any part of
    // the buffer.
    EXPECT_FALSE(CHfcClipboard::GetData(format, buffer.data(), 648));
    EXPECT_EQ(buffer, std::string(648, 'x')) << "the buffer is left alone";
    CloseClipboard();

    // The silent owner holds the clipboard but never answers. Formats report unavailable and reads
    // give null handles instead of waiting.
    SilentOwner silent;
    EXPECT_FALSE(IsClipboardFormatAvailable(format));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(GetClipboardData(format), nullptr);
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
    CloseClipboard();
}

// What a paste read from another program lives while the clipboard is open
// and goes when it closes, kept or refused; the next paste reads afresh.
TEST_F(SharedClipboardTest, WhatAPasteReadFromAnotherProgramIsFreedWhenTheClipboardCloses)
{
    const auto other = Elsewhere();
    ASSERT_NE(other, nullptr);
    const UINT format = RegisterClipboardFormatA("q47300DragProgram");
    ASSERT_TRUE(other->Offer({{{"q47300DragProgram", Counting(700)}}, "elsewhere"}));
    ASSERT_TRUE(OpenClipboard(nullptr));
    const HANDLE block = GetClipboardData(format);
    const HANDLE wide = GetClipboardData(CF_UNICODETEXT);
    const HANDLE narrow = GetClipboardData(CF_TEXT);
    ASSERT_TRUE(block && wide && narrow);
    EXPECT_EQ(GlobalSize(block), 700u);
    // A second read while the clipboard is open returns the cached handle rather than asking the
    // other program again.
    EXPECT_EQ(GetClipboardData(format), block) << "read once while open";
    ASSERT_TRUE(CloseClipboard());
    // GlobalSize reports 0 for every handle read, block and both texts, once CloseClipboard has
    // freed them.
    for (const HANDLE read : {block, wide, narrow})
        EXPECT_EQ(GlobalSize(read), 0u) << "freed once the clipboard closed";

    // The new offer has no text, so a null CF_TEXT shows the text from the previous paste was not
    // kept.
    ASSERT_TRUE(other->Offer({{{"q47300DragProgram", Counting(648)}}, std::nullopt}));
    ASSERT_TRUE(OpenClipboard(nullptr));
    const HANDLE next = GetClipboardData(format);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(GlobalSize(next), 648u);
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(GlobalSize(next), 0u);
}

TEST_F(SharedClipboardTest, WhatWasOfferedOutlivesTheProgramOnlyWhereAManagerKeepsIt)
{
    const UINT format = RegisterClipboardFormatA("Q47300ProgSet  ");
    const std::string bank = Counting(32 + 128'800);
    for (bool managed : {false, true}) {
        SCOPED_TRACE(managed ? "with a clipboard manager" : "without one");
        // The manager is started before the put so that it is present when the program's display
        // ends.
        auto manager = managed ? TestClipboardManager::Start() : nullptr;
        ASSERT_EQ(manager != nullptr, managed);
        PutBlocks({{format, bank}, {CF_TEXT, BytesOf("kept")}});
        // Switching to the headless display ends the desktop connection, as a program exit would.
        // What survives is then checked from a separate connection.
        platform::StartDisplay(platform::DisplayKind::Headless);
        const auto other = Elsewhere();
        ASSERT_NE(other, nullptr);
        if (managed) {
            EXPECT_EQ(manager->Kept(), 1);
            EXPECT_EQ(other->Held(), SharedClipboard::Holder::Another);
            EXPECT_EQ(other->Read("Q47300ProgSet  "), bank);
            EXPECT_EQ(other->ReadText(), "kept");
        } else {
            EXPECT_EQ(other->Held(), SharedClipboard::Holder::Nobody);
            EXPECT_EQ(other->Read("Q47300ProgSet  "), std::nullopt);
        }
        // The desktop display is restored for the next round and for the tests that follow.
        ASSERT_TRUE(platform::StartDisplay(platform::DisplayKind::Desktop));
    }
}

// A manager that takes the clipboard with everything offered but never
// says so is not waited for: once it holds the clipboard, the program's
// end goes on; what it offered outlives it all the same.
TEST_F(SharedClipboardTest, AtTheEndAManagerThatTookTheClipboardIsNotWaitedFor)
{
    const UINT format = RegisterClipboardFormatA("Q47300ProgSet  ");
    const std::string bank = Counting(32 + 128'800);
    // This manager takes the clipboard but never reports having done so.
    auto manager = TestClipboardManager::Start(TestClipboardManager::Saying::Nothing);
    ASSERT_NE(manager, nullptr);
    PutBlocks({{format, bank}, {CF_TEXT, BytesOf("kept")}});
    platform::StartDisplay(platform::DisplayKind::Headless);
    // The manager notes whether the owner answered or went away. The 60-second limit covers
    // copying the whole bank before that happens.
    ASSERT_TRUE(WaitUntil([&] { return manager->OwnerAnsweredOrWent(); }, 60s)) << "the manager learnt nothing";
    EXPECT_EQ(manager->Kept(), 1);
    // If the owner still answered after the manager's take, the end waited on the manager instead
    // of going on.
    EXPECT_FALSE(manager->OwnerAnsweredAfterTheTake()) << "the end waited on after the manager took the clipboard";
    const auto other = Elsewhere();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->Held(), SharedClipboard::Holder::Another);
    EXPECT_EQ(other->Read("Q47300ProgSet  "), bank);
    EXPECT_EQ(other->ReadText(), "kept");
    ASSERT_TRUE(platform::StartDisplay(platform::DisplayKind::Desktop));
}

}  // namespace
