// The single-line EDIT control: typing, the length limit, selections by
// keys, messages and mouse, the clipboard keys, change notifications, use
// in a dialog and what it draws.
#include "clipboard_blocks.h"
#include "display_fixture.h"
#include "platform/src/gdi/text_layout.h"

#include <platform/dialogs.h>

#include <cstring>
#include <string>
#include <utility>

namespace display_test {
namespace {

using namespace clipboard_test;
using platform::testing::TypeKey;
using platform::testing::TypeText;

using Range = std::pair<size_t, size_t>;

// The field sits at 10,10 in the top window's client area and is 200x24.
constexpr RECT kTop{100, 100, 500, 300};
constexpr RECT kField{10, 10, 210, 34};

// Each test gets a fresh top window and an emptied clipboard. The clipboard is emptied again on
// teardown, so copied text does not carry over into the next test.
class EditControl : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        top_ = MakeTop(kTop);
        PutBlocks({});
    }
    void TearDown() override
    {
        PutBlocks({});
        DisplayTest::TearDown();
    }

    // A focused field in the top window.
    HWND MakeEdit(const char* text = "", bool unicode = false)
    {
        HWND edit;
        if (unicode) {
            // Copies each byte into one UTF-16 unit, so text for the wide path must be ASCII.
            const std::u16string wide(text, text + std::strlen(text));
            edit = CreateWindowExW(0, reinterpret_cast<LPCWSTR>(u"EDIT"), reinterpret_cast<LPCWSTR>(wide.c_str()),
                                   WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, kField.left, kField.top,
                                   kField.right - kField.left, kField.bottom - kField.top, top_,
                                   reinterpret_cast<HMENU>(INT_PTR{7}), nullptr, nullptr);
        } else {
            // Control id 7 is passed in the menu argument. Changes matches EN_CHANGE notifications
            // by this id.
            edit = CreateWindowExA(0, "EDIT", text, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, kField.left, kField.top,
                                   kField.right - kField.left, kField.bottom - kField.top, top_,
                                   reinterpret_cast<HMENU>(INT_PTR{7}), nullptr, nullptr);
        }
        EXPECT_NE(edit, nullptr);
        // Focuses the field, pumps, and clears the log, so each test counts only the messages its
        // own actions cause.
        SetFocus(edit);
        Pump();
        Log().clear();
        return edit;
    }

    static std::string Text(HWND edit)
    {
        // Reads up to 255 bytes of the field's text, as UTF-8.
        char buffer[256]{};
        GetWindowTextA(edit, buffer, sizeof buffer);
        return buffer;
    }
    static Range Selection(HWND edit)
    {
        // The out-values are preset to 99, so a field that EM_GETSEL left unwritten shows up. The
        // packed return value must agree with both pointers.
        DWORD start = 99, end = 99;
        const LRESULT packed =
            SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(LOWORD(packed), start);
        EXPECT_EQ(HIWORD(packed), end);
        return {start, end};
    }
    static void Select(HWND edit, int start, int end) { SendMessageA(edit, EM_SETSEL, WPARAM(start), LPARAM(end)); }
    static void Type(const char* text)
    {
        TypeText(text);
        // Each injected key or text is pumped before returning, so the checks see the control
        // after it has handled the input.
        Pump();
    }
    static void Key(UINT key, std::vector<UINT> modifiers = {})
    {
        TypeKey(key, std::move(modifiers));
        Pump();
    }
    // EN_CHANGE notifications the top window got from the field.
    static size_t Changes(HWND edit)
    {
        // Counts WM_COMMAND messages that carry id 7 with EN_CHANGE in wParam and this field's
        // handle in lParam.
        size_t count = 0;
        for (const Received& r : LoggedOf(WM_COMMAND))
            if (r.wParam == MAKEWPARAM(7, EN_CHANGE) && r.lParam == reinterpret_cast<LPARAM>(edit))
                ++count;
        return count;
    }

    HWND top_ = nullptr;
};

TEST_F(EditControl, TypingInsertsAtTheCaretAndErases)
{
    HWND edit = MakeEdit();
    Type("hello");
    EXPECT_EQ(Text(edit), "hello");
    EXPECT_EQ(Selection(edit), Range(5, 5));
    Key(VK_HOME);
    Key(VK_RIGHT);
    Type("X");
    EXPECT_EQ(Text(edit), "hXello");
    Key(VK_BACK);
    Key(VK_DELETE);
    EXPECT_EQ(Text(edit), "hllo");
    Key(VK_END);
    Key(VK_DELETE);  // nothing after the caret
    Key(VK_HOME);
    Key(VK_BACK);  // nothing before it
    EXPECT_EQ(Text(edit), "hllo");
    // Five typed letters, the X, and then Backspace and Delete each change the text once. The
    // Delete at the end and the Backspace at the start change nothing, and neither do moves.
    EXPECT_EQ(Changes(edit), 5u + 1 + 2) << "one per changing key, none for moves or keys that change nothing";

    // Enter, Tab and Escape are not text.
    for (WPARAM ch : {WPARAM{'\r'}, WPARAM{'\t'}, WPARAM{27}, WPARAM{127}})
        SendMessageA(edit, WM_CHAR, ch, 1);
    // Characters 13, 9, 27 and 127 sent as WM_CHAR leave the text as it was.
    EXPECT_EQ(Text(edit), "hllo");
}

TEST_F(EditControl, TheSelectionIsReplacedOrErasedAsAWhole)
{
    HWND edit = MakeEdit("one two three");
    // Selecting 4..7 marks "two". Typing replaces it, which leaves the caret at 5.
    Select(edit, 4, 7);
    Type("2");
    EXPECT_EQ(Text(edit), "one 2 three");
    Key(VK_HOME, {VK_SHIFT});
    EXPECT_EQ(Selection(edit), Range(0, 5));
    // Shift+Home selected 0..5, "one 2", and Backspace erases that whole range.
    Key(VK_BACK);
    EXPECT_EQ(Text(edit), " three");
    Key(VK_END, {VK_SHIFT});
    Key(VK_DELETE);
    EXPECT_EQ(Text(edit), "");
}

TEST_F(EditControl, SelectionMessages)
{
    struct Case
    {
        int start, end;
        Range selection;
        size_t caret;  // where Shift+Right then grows the selection from
    };
    // The first case sets 1..3 and leaves the caret at 3. The cases show that the caret goes to
    // the second argument, that -1 as the end means the whole text, that an end past 6 is clamped,
    // and that reversed ends are put in order.
    const Case cases[] = {
        {1, 3, {1, 3}, 3},  {0, -1, {0, 6}, 6}, {5, 2, {2, 5}, 2},
        {4, 99, {4, 6}, 6}, {-1, 0, {3, 3}, 3},  // -1 drops the selection and leaves the caret
    };
    HWND edit = MakeEdit("abcdef");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ", " << c.end);
        // Each case starts from a caret at 3, so the {-1, 0} case keeps 3.
        Select(edit, 3, 3);
        Select(edit, c.start, c.end);
        EXPECT_EQ(Selection(edit), c.selection);
        Key(VK_RIGHT, {VK_SHIFT});
        // The anchor is the end of the selection away from the caret. Shift+Right moves the caret
        // one step, capped at the text end of 6. For {5,2}: caret 2, anchor 5, grown 3, giving
        // 3..5.
        const size_t anchor = c.caret == c.selection.first ? c.selection.second : c.selection.first;
        const size_t grown = std::min<size_t>(c.caret + 1, 6);
        EXPECT_EQ(Selection(edit), Range(std::min(anchor, grown), std::max(anchor, grown)));
    }
    // The last case leaves 3..4 after its Shift+Right. With null out-pointers only the packed
    // return reports it.
    EXPECT_EQ(SendMessageA(edit, EM_GETSEL, 0, 0), MAKELONG(3, 4)) << "null out-pointers are allowed";
    EXPECT_EQ(Changes(edit), 0u);
}

TEST_F(EditControl, ArrowKeysMoveAndExtend)
{
    struct Case
    {
        UINT key;
        std::vector<UINT> modifiers;
        Range from, to;
    };
    // "alpha beta gamma": words start at 0, 6 and 11.
    const Case cases[] = {
        {VK_LEFT, {}, {8, 8}, {7, 7}},
        {VK_RIGHT, {}, {8, 8}, {9, 9}},
        {VK_LEFT, {}, {6, 10}, {6, 6}},  // a selection collapses to its side
        {VK_RIGHT, {}, {6, 10}, {10, 10}},
        {VK_LEFT, {VK_SHIFT}, {8, 8}, {7, 8}},
        {VK_RIGHT, {VK_SHIFT}, {8, 8}, {8, 9}},
        {VK_LEFT, {VK_CONTROL}, {8, 8}, {6, 6}},  // word start
        {VK_LEFT, {VK_CONTROL}, {6, 6}, {0, 0}},
        {VK_RIGHT, {VK_CONTROL}, {8, 8}, {11, 11}},  // next word
        {VK_RIGHT, {VK_CONTROL, VK_SHIFT}, {0, 0}, {0, 6}},
        {VK_HOME, {VK_SHIFT}, {8, 8}, {0, 8}},
        {VK_END, {VK_SHIFT}, {8, 8}, {8, 16}},
        {VK_LEFT, {}, {0, 0}, {0, 0}},
        {VK_RIGHT, {}, {16, 16}, {16, 16}},
    };
    // In "alpha beta gamma", position 8 lies inside "beta" and 16 is the end.
    HWND edit = MakeEdit("alpha beta gamma");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " from " << c.from.first << "-" << c.from.second);
        Select(edit, int(c.from.first), int(c.from.second));
        Key(c.key, c.modifiers);
        EXPECT_EQ(Selection(edit), c.to);
    }
    EXPECT_EQ(Text(edit), "alpha beta gamma");
}

TEST_F(EditControl, TheLimitBindsUsersButNotSetText)
{
    HWND edit = MakeEdit();
    // The limit is 5 units.
    SendMessageA(edit, EM_LIMITTEXT, 5, 0);
    Type("abcdefg");
    EXPECT_EQ(Text(edit), "abcde");
    // The typing stops at five characters, so five notifications come and the rest are dropped.
    EXPECT_EQ(Changes(edit), 5u);

    PutBlocks({{CF_TEXT, BytesOf("XYZW")}});
    // With 1..3 selected, 3 characters remain, leaving room for 2 of the 4 pasted.
    Select(edit, 1, 3);  // two go, so two of the pasted fit
    Key('V', {VK_CONTROL});
    EXPECT_EQ(Text(edit), "aXYde");

    Key(VK_BACK);
    // After Backspace removes the Y, the text is 4 units long. This character needs 2 units, so it
    // is rejected whole.
    Type("\xF0\x9F\x8E\xB9");  // two UTF-16 units with room for one
    EXPECT_EQ(Text(edit), "aXde") << "half a character is never entered";

    // SetWindowTextA ignores the limit and puts the caret at 0.
    EXPECT_TRUE(SetWindowTextA(edit, "longer than five"));
    EXPECT_EQ(Text(edit), "longer than five");
    EXPECT_EQ(Selection(edit), Range(0, 0));
    Key(VK_END);
    Type("z");
    EXPECT_EQ(Text(edit), "longer than five");
    Key(VK_BACK);
    EXPECT_EQ(Text(edit), "longer than fiv") << "shortening is always allowed";
    // Replacing 6 characters with 1 still leaves 10, over the limit of 5, so the typing is refused
    // and the selection stays.
    Select(edit, 0, 6);
    Type("y");
    EXPECT_EQ(Text(edit), "longer than fiv") << "a character without room keeps the selection";
    EXPECT_EQ(Selection(edit), Range(0, 6));
    Key(VK_END);

    // A limit of 0 removes the limit.
    SendMessageA(edit, EM_LIMITTEXT, 0, 0);  // no limit
    Type("e!");
    EXPECT_EQ(Text(edit), "longer than five!");
}

TEST_F(EditControl, ClipboardKeys)
{
    HWND edit = MakeEdit("copy and paste");
    Select(edit, 0, 4);
    Key('C', {VK_CONTROL});
    // Copying puts both the narrow and the wide form of the text on the clipboard.
    EXPECT_EQ(Narrow(), "copy");
    EXPECT_EQ(Wide(), u"copy");
    EXPECT_EQ(Changes(edit), 0u);

    Key(VK_END);
    Key('V', {VK_CONTROL});
    EXPECT_EQ(Text(edit), "copy and pastecopy");

    Select(edit, 5, 9);
    Key('X', {VK_CONTROL});
    EXPECT_EQ(Text(edit), "copy pastecopy");
    EXPECT_EQ(Narrow(), "and ");

    Key(VK_HOME);
    // Shift+Insert pastes, Ctrl+Insert copies and Shift+Delete cuts, the same as Ctrl+V, Ctrl+C
    // and Ctrl+X.
    Key(VK_INSERT, {VK_SHIFT});
    EXPECT_EQ(Text(edit), "and copy pastecopy");

    Select(edit, 4, 8);
    Key(VK_INSERT, {VK_CONTROL});
    EXPECT_EQ(Narrow(), "copy");
    Key(VK_DELETE, {VK_SHIFT});
    EXPECT_EQ(Text(edit), "and  pastecopy");
    EXPECT_EQ(Narrow(), "copy");

    Key('A', {VK_CONTROL});
    EXPECT_EQ(Selection(edit), Range(0, 14));
    Key('X', {VK_CONTROL});
    EXPECT_EQ(Text(edit), "");
    EXPECT_EQ(Narrow(), "and  pastecopy");
    // The five changes come from the paste, the first cut, Shift+Insert, Shift+Delete and the last
    // cut. The copies change nothing.
    EXPECT_EQ(Changes(edit), 5u);

    Key('C', {VK_CONTROL});  // copying nothing keeps what the clipboard holds
    EXPECT_EQ(Narrow(), "and  pastecopy");
}

TEST_F(EditControl, PastingTakesUnicodeFirstAndStopsAtALineBreak)
{
    HWND edit = MakeEdit();
    PutBlocks({{CF_TEXT, BytesOf("first line\r\nsecond")}});
    Key('V', {VK_CONTROL});
    // Pasted text ends at the first CR LF.
    EXPECT_EQ(Text(edit), "first line");

    SetWindowTextA(edit, "");
    // When both formats are present, the CF_UNICODETEXT block wins over the CF_TEXT one.
    PutBlocks({{CF_TEXT, BytesOf("narrow")}, {CF_UNICODETEXT, BytesOf(u"wide \u00e9")}});
    Key(VK_INSERT, {VK_SHIFT});
    EXPECT_EQ(Text(edit), "wide \xC3\xA9");

    PutBlocks({});
    Key('V', {VK_CONTROL});  // nothing to paste
    EXPECT_EQ(Text(edit), "wide \xC3\xA9");
}

// A program copied in the editor's list is on the clipboard without text;
// a name selected in a field stays when it is pasted over.
TEST_F(EditControl, PastingWithoutTextKeepsTheSelection)
{
    static const UINT program = RegisterClipboardFormatA("q47300DragProgram");
    struct Case
    {
        const char* name;
        void (*put)();
    };
    const Case cases[] = {
        {"only a program",
         [] {
             // Only a block of the registered format is on the clipboard, and no text format.
             PutBlocks({{program, std::string(648, '\x11')}});
         }},
        {"nothing", [] { PutBlocks({}); }},
        {"an empty text",
         [] {
             // Empty text counts as no text: nothing is pasted and the selection survives.
             PutBlocks({{CF_TEXT, BytesOf("")}, {CF_UNICODETEXT, BytesOf(u"")}});
         }},
    };
    HWND edit = MakeEdit("Lead  01");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.put();
        // Each case is tried by all three paste routes: Ctrl+V, Shift+Insert and WM_PASTE.
        Select(edit, 0, 8);
        Key('V', {VK_CONTROL});
        Key(VK_INSERT, {VK_SHIFT});
        SendMessageA(edit, WM_PASTE, 0, 0);
        EXPECT_EQ(Text(edit), "Lead  01");
        EXPECT_EQ(Selection(edit), Range(0, 8));
    }
    EXPECT_EQ(Changes(edit), 0u);
}

TEST_F(EditControl, TextInBothKindsOfInterface)
{
    // The accented letter takes two UTF-8 bytes, so the length is 5 through the A interface and 4
    // units through the W one.
    HWND narrow = MakeEdit("caf\xC3\xA9");
    EXPECT_EQ(GetWindowTextLengthA(narrow), 5);
    EXPECT_EQ(GetWindowTextLengthW(narrow), 4);
    char16_t wide[16]{};
    EXPECT_EQ(GetWindowTextW(narrow, reinterpret_cast<LPWSTR>(wide), 16), 4);
    EXPECT_EQ(std::u16string(wide), u"caf\u00e9");
    Key(VK_END);
    Type("\xF0\x9F\x8E\xB9");  // one character of two UTF-16 units
    EXPECT_EQ(GetWindowTextLengthW(narrow), 6);
    Key(VK_LEFT, {VK_SHIFT});
    // Shift+Left from the end moves over both units of the pair at once, selecting 4..6.
    EXPECT_EQ(Selection(narrow), Range(4, 6)) << "the pair moves as one";
    Key(VK_END);
    Key(VK_BACK);
    EXPECT_EQ(Text(narrow), "caf\xC3\xA9");
    DestroyWindow(narrow);

    HWND unicode = MakeEdit("abc", true);
    EXPECT_TRUE(SetWindowTextW(unicode, reinterpret_cast<LPCWSTR>(u"\u65e5\u672c")));
    EXPECT_EQ(GetWindowTextLengthW(unicode), 2);
    // Each of the two units becomes 3 UTF-8 bytes, 6 bytes in all.
    EXPECT_EQ(Text(unicode), "\xE6\x97\xA5\xE6\x9C\xAC");
    char cut[4]{};
    // A 4-byte buffer holds only the first 3-byte character and the zero. The second character is
    // not cut in half.
    EXPECT_EQ(GetWindowTextA(unicode, cut, sizeof cut), 3);
    EXPECT_STREQ(cut, "\xE6\x97\xA5");
}

TEST_F(EditControl, TheMouseSelects)
{
    platform::testing::ScopedFakeClock clock(5000);
    HWND edit = MakeEdit("left right");
    // x=3 lies before the first character and x=195 lies past the text, which is short enough to
    // fit the field.
    const POINT start = OnScreen(edit, 3, 12), end = OnScreen(edit, 195, 12);
    // The drag runs from the end back to the start, so it selects 0..10 with the caret at 0.
    platform::testing::PressMouse(platform::testing::MouseButton::Left, end.x, end.y);
    platform::testing::MoveMouse(start.x, start.y);
    platform::testing::ReleaseMouse(platform::testing::MouseButton::Left, start.x, start.y);
    Pump();
    EXPECT_EQ(Selection(edit), Range(0, 10));
    Type("x");
    EXPECT_EQ(Text(edit), "x") << "the drag ended with the caret at its start";
    EXPECT_EQ(GetCapture(), nullptr);

    SetWindowTextA(edit, "left right");
    // Clicks 1000 ms apart are two single clicks. Only the pair 100 ms apart below counts as a
    // double click.
    platform::testing::AdvanceClock(1000);
    platform::testing::Click(platform::testing::MouseButton::Left, start.x, start.y);
    platform::testing::AdvanceClock(1000);
    platform::testing::PressKey(VK_SHIFT);
    platform::testing::Click(platform::testing::MouseButton::Left, end.x, end.y);
    platform::testing::ReleaseKey(VK_SHIFT);
    Pump();
    EXPECT_EQ(Selection(edit), Range(0, 10)) << "Shift extends from the caret";

    platform::testing::AdvanceClock(1000);
    platform::testing::Click(platform::testing::MouseButton::Left, end.x, end.y);
    platform::testing::AdvanceClock(100);
    platform::testing::Click(platform::testing::MouseButton::Left, end.x, end.y);
    Pump();
    // The double click lands past "right", which takes 5..10.
    EXPECT_EQ(Selection(edit), Range(5, 10)) << "a double click takes the word";
}

TEST_F(EditControl, FocusShowsSelectionAndCaretAndTheTextIsDrawn)
{
    HWND edit = MakeEdit();
    // Pixels inside the border: those unlike the background, or those of one colour.
    auto count = [&](bool (*counted)(COLORREF)) {
        int n = 0;
        for (int y = 3; y < kField.bottom - kField.top - 3; ++y)
            for (int x = 3; x < kField.right - kField.left - 3; ++x)
                n += counted(platform::testing::PixelAt(edit, x, y));
        return n;
    };
    auto ink = [](COLORREF c) { return c != GetSysColor(COLOR_WINDOW); };
    auto highlight = [](COLORREF c) { return c == GetSysColor(COLOR_HIGHLIGHT); };
    SetFocus(nullptr);
    Pump();
    EXPECT_EQ(count(ink), 0);

    SetWindowTextA(edit, "Drawn text WWW");
    Pump();
    const int written = count(ink);
    // More than 100 ink pixels shows that the text was drawn.
    EXPECT_GT(written, 100);
    Select(edit, 0, -1);
    Pump();
    EXPECT_EQ(count(highlight), 0) << "no selection shown without the focus";

    SetFocus(edit);
    Pump();
    // With the focus, the whole-text selection shows as more than 500 highlight pixels.
    EXPECT_GT(count(highlight), 500);
    EXPECT_TRUE(platform::testing::SaveScreenshot(top_, (testing::TempDir() + "edit_control.png").c_str()));

    Key(VK_END);
    EXPECT_EQ(count(highlight), 0);
    // Moving to the end drops the highlight. The extra ink compared with written is the caret.
    EXPECT_GT(count(ink), written) << "the caret";
}

TEST_F(EditControl, ALongTextScrollsToKeepTheCaretSeen)
{
    HWND edit = MakeEdit();
    Type("0123456789012345678901234567890123456789012345678901234567890123456789 end");
    const COLORREF background = GetSysColor(COLOR_WINDOW);
    auto inkAt = [&](int from, int to) {
        int count = 0;
        for (int y = 4; y < 20; ++y)
            for (int x = from; x < to; ++x)
                count += platform::testing::PixelAt(edit, x, y) != background;
        return count;
    };
    // After typing, the caret is at the end, so the field has scrolled and the tail shows near its
    // right edge.
    EXPECT_GT(inkAt(150, 195), 0) << "the end shows at the right";
    Key(VK_HOME);
    // The start shows again with its first digit at the left margin.
    EXPECT_GT(inkAt(4, 12), 0);
}

// A long text scrolled to its end shows that part of the line as a field
// wide enough for all of it shows it there.
TEST_F(EditControl, AScrolledTextShowsWhatTheWholeLineHasThere)
{
    const char text[] = "The quick brown fox jumps over the lazy dog, 0123456789 times; WWW iii end";
    HWND edit = MakeEdit(text);
    Key(VK_END);
    HWND wideTop = MakeTop({100, 400, 1300, 460});
    HWND wide = CreateWindowExA(0, "EDIT", text, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, kField.left, kField.top, 1100,
                                kField.bottom - kField.top, wideTop, nullptr, nullptr, nullptr);
    ASSERT_NE(wide, nullptr);
    SetFocus(nullptr);  // no caret in either
    Pump();
    // The text must be wider than the narrow field, so that it scrolls, and narrower than the
    // 1100-pixel field, so that it fits there whole.
    const int width = platform::gdi::TextWidth(platform::gdi::kUiFont, text);
    ASSERT_GT(width, 400);
    ASSERT_LT(width, 1090);
    // The text area is the field less border and margin on each side; the
    // caret at the end stands in its last column.
    const int area = (kField.right - kField.left) - 8;
    // Field x maps to wide-field x + scroll. For example, a width of 500 gives area 192 and scroll
    // 309, so field x 4 shows what the wide field has at 313.
    const int scroll = width - area + 1;
    int differing = 0;
    for (int y = 4; y < 20; ++y)
        for (int x = 4; x < 4 + area; ++x)
            differing += platform::testing::PixelAt(edit, x, y) != platform::testing::PixelAt(wide, x + scroll, y);
    EXPECT_EQ(differing, 0);
}

// Ends with 1 only when field 1020 holds "start!" and changed exactly once. Otherwise it ends with
// 100 plus the number of changes, and IDCANCEL ends with IDCANCEL.
INT_PTR CALLBACK EditDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    // Static, so the count is reset on every WM_INITDIALOG. Setting field 1017 at start is not
    // counted, because only id 1020 counts.
    static int changes;
    switch (message) {
    case WM_INITDIALOG:
        changes = 0;
        SetDlgItemTextA(dialog, 1017, "set at start");
        return TRUE;
    case WM_COMMAND:
        if (HIWORD(wParam) == EN_CHANGE && LOWORD(wParam) == 1020)
            ++changes;
        if (LOWORD(wParam) == 500) {
            char name[256];
            GetDlgItemTextA(dialog, 1020, name, sizeof name);
            EndDialog(dialog, std::string(name) == "start!" && changes == 1 ? 1 : 100 + changes);
        }
        if (LOWORD(wParam) == IDCANCEL)
            EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

TEST_F(EditControl, InADialogTheKeysOfTheDialogManagerStillWork)
{
    // The first field has the focus; End, a character, then Enter presses OK.
    TypeKey(VK_END);
    // The keys are queued before the modal dialog exists. Its own message loop delivers them in
    // order once it is running.
    TypeText("!");
    TypeKey(VK_RETURN);
    EXPECT_EQ(DialogBoxParamA(nullptr, "EditTest", top_, EditDialog, 0), 1);

    // Tab leaves the field for the next one; Escape still cancels.
    TypeKey(VK_TAB);
    TypeText("x");
    TypeKey(VK_ESCAPE);
    EXPECT_EQ(DialogBoxParamA(nullptr, "EditTest", top_, EditDialog, 0), IDCANCEL);

    HWND dialog = CreateDialogParamA(nullptr, "EditTest", top_, EditDialog, 0);
    ASSERT_NE(dialog, nullptr);
    char text[32]{};
    // 12 is the length of "set at start".
    EXPECT_EQ(GetDlgItemTextA(dialog, 1017, text, sizeof text), 12u);
    EXPECT_STREQ(text, "set at start");
    EXPECT_TRUE(SetDlgItemTextW(dialog, 1020, reinterpret_cast<LPCWSTR>(u"Name \u00e9")));
    char16_t wide[32]{};
    EXPECT_EQ(GetDlgItemTextW(dialog, 1020, reinterpret_cast<LPWSTR>(wide), 32), 6u);
    EXPECT_EQ(std::u16string(wide), u"Name \u00e9");
    // A 4-byte buffer gives 3 characters and the zero.
    EXPECT_EQ(GetDlgItemTextA(dialog, 1020, text, 4), 3u);
    EXPECT_STREQ(text, "Nam");
    // The field wants neither all keys nor Tab, so the dialog manager keeps Tab, Enter and Escape.
    EXPECT_EQ(SendDlgItemMessageA(dialog, 1020, WM_GETDLGCODE, 0, 0) & (DLGC_WANTALLKEYS | DLGC_WANTTAB), 0);

    // The dialog manager selects the whole text of a field it gives the focus to.
    ShowWindow(dialog, SW_SHOWNORMAL);
    Pump();
    HWND first = GetDlgItem(dialog, 1020), second = GetDlgItem(dialog, 1017);
    EXPECT_EQ(GetFocus(), first);
    // The whole of "Name é", 6 UTF-16 units, is selected when the field gets the focus.
    EXPECT_EQ(Selection(first), Range(0, 6));
    TypeKey(VK_TAB);
    TypeText("new");
    MSG msg;
    // This modeless dialog gets no modal loop, so the test drains the queue through
    // IsDialogMessageA. That lets Tab move the focus, and "new" replaces the whole selected text
    // of the second field.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        if (!IsDialogMessageA(dialog, &msg))
            DispatchMessageA(&msg);
    EXPECT_EQ(GetFocus(), second);
    EXPECT_EQ(Text(second), "new");
    DestroyWindow(dialog);
}

}  // namespace
}  // namespace display_test
