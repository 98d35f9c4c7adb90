// The program's icon from its resources, at the sizes asked for, on the
// desktop's picture of a top-level window; and the white stock brush as a
// class background.
#include "display_fixture.h"

#include "platform/src/display/headless_backend.h"
#include "platform/src/display/icons.h"

#include <platform/gdi.h>

namespace display_test {
namespace {

using platform::detail::FindIcon;
using platform::detail::HeadlessIconOf;

const LPCSTR kProgramIcon = MAKEINTRESOURCEA(480);
const HINSTANCE kModule = reinterpret_cast<HINSTANCE>(0x400000);

// The drawn icon covers most of its square and leaves the corners clear.
void ExpectProgramIcon(const platform::detail::IconImage& icon, int size)
{
    // Pixels are 32-bit values with alpha in the top 8 bits, one per pixel row by row, so a size
    // of 32 needs 1024 of them.
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    ASSERT_EQ(icon.pixels.size(), std::size_t(size * size));
    EXPECT_LT(icon.pixels[0] >> 24, 0x20u) << "a rounded corner";
    // For size 32 the middle index is 16 * 32 + 16 = 528.
    EXPECT_EQ(icon.pixels[std::size_t(size / 2 * size + size / 2)] >> 24, 0xFFu) << "the middle is opaque";
}

// Registers a class handled by DefWindowProcA with the given icon and background; a second
// registration under the same name returns 0.
ATOM RegisterClass(const char* name, HICON icon, HBRUSH background)
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hIcon = icon;
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    return RegisterClassExA(&windowClass);
}

using DisplayIconTest = DisplayTest;

TEST_F(DisplayIconTest, TheProgramIconLoadsAtTheSizeAskedFor)
{
    HICON icon = LoadIconA(kModule, kProgramIcon);
    ASSERT_NE(icon, nullptr);
    // LoadIconA hands back the same handle each time, which DestroyIcon refuses to free.
    EXPECT_EQ(LoadIconA(kModule, kProgramIcon), icon) << "shared";
    ExpectProgramIcon(*FindIcon(icon), 32);
    EXPECT_FALSE(DestroyIcon(icon)) << "a shared icon stays";

    auto small = static_cast<HICON>(LoadImageA(kModule, kProgramIcon, IMAGE_ICON, 16, 16, 0));
    ASSERT_NE(small, nullptr);
    ExpectProgramIcon(*FindIcon(small), 16);
    // LoadImageA without LR_SHARED makes a new icon each call, which DestroyIcon frees; FindIcon
    // then no longer finds it.
    EXPECT_NE(LoadImageA(kModule, kProgramIcon, IMAGE_ICON, 16, 16, 0), small) << "not shared: a new one each time";
    EXPECT_TRUE(DestroyIcon(small));
    EXPECT_EQ(FindIcon(small), nullptr);

    // LR_DEFAULTSIZE with zero sizes gives the 32-pixel icon, the very handle a shared 32 by 32
    // load returns.
    auto standard = static_cast<HICON>(LoadImageA(kModule, kProgramIcon, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    EXPECT_EQ(standard, LoadImageA(kModule, kProgramIcon, IMAGE_ICON, 32, 32, LR_SHARED));
    ExpectProgramIcon(*FindIcon(standard), 32);

    EXPECT_EQ(LoadIconA(kModule, MAKEINTRESOURCEA(481)), nullptr);
    // The icon resource asked for as a bitmap yields nothing.
    EXPECT_EQ(LoadImageA(kModule, kProgramIcon, 0 /* a bitmap */, 0, 0, 0), nullptr);
    EXPECT_NE(LoadIconA(nullptr, IDI_APPLICATION), nullptr);
    EXPECT_EQ(FindIcon(LoadIconA(nullptr, IDI_APPLICATION)), nullptr) << "the standard icon has no pixels";
}

TEST_F(DisplayIconTest, TheDesktopShowsTheClassIconThenTheOneSet)
{
    // Static, so the class is registered once per process however often the test runs.
    static const ATOM registered = RegisterClass("DisplayIconFrame", LoadIconA(kModule, kProgramIcon), nullptr);
    ASSERT_NE(registered, 0);
    HWND frame = MakeTop({10, 10, 300, 200}, WS_VISIBLE, "DisplayIconFrame");
    Pump();
    auto shown = HeadlessIconOf(frame);
    ASSERT_TRUE(shown) << "the class icon, from the start";
    ExpectProgramIcon(*shown, 32);

    auto small = static_cast<HICON>(LoadImageA(kModule, kProgramIcon, IMAGE_ICON, 16, 16, 0));
    // The 16-pixel icon is given as ICON_BIG, so its width tells it apart from the 32-pixel class
    // icon.
    SendMessageA(frame, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(small));
    shown = HeadlessIconOf(frame);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->width, 16) << "the icon set wins";

    HWND plain = MakeTop({10, 10, 100, 100});
    Pump();
    EXPECT_TRUE(HeadlessIconOf(plain)) << "none of its own: the program's, not a blank one";
    // The window goes before the icon it was given is destroyed.
    DestroyWindow(frame);
    DestroyIcon(small);
}

// A dialog, a message box or a file dialog has no icon of its own: the
// desktop shows its owner's, through the owners' chain.
TEST_F(DisplayIconTest, AnOwnedWindowWithoutAnIconShowsItsOwnersOne)
{
    static const ATOM withIcon = RegisterClass("DisplayIconOwner", LoadIconA(kModule, kProgramIcon), nullptr);
    static const ATOM without = RegisterClass("DisplayIconNone", nullptr, nullptr);
    ASSERT_NE(withIcon, 0);
    ASSERT_NE(without, 0);
    HWND owner = MakeTop({10, 10, 300, 200}, WS_VISIBLE, "DisplayIconOwner");
    auto small = static_cast<HICON>(LoadImageA(kModule, kProgramIcon, IMAGE_ICON, 16, 16, 0));
    SendMessageA(owner, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(small));
    Pump();

    // A popup created with a window handle is owned by it: the dialog by owner and the box by the
    // dialog, a chain of two.
    HWND dialog = CreateWindowExA(0, "DisplayIconNone", "Dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, 40, 40, 120, 80,
                                  owner, nullptr, nullptr, nullptr);
    HWND boxOfDialog = CreateWindowExA(0, "DisplayIconNone", "Box", WS_POPUP | WS_CAPTION | WS_VISIBLE, 60, 60, 100, 60,
                                       dialog, nullptr, nullptr, nullptr);
    Pump();
    for (HWND owned : {dialog, boxOfDialog}) {
        auto shown = HeadlessIconOf(owned);
        ASSERT_TRUE(shown) << "the owner's icon";
        // Width 16 shows that the icon set on the owner by WM_SETICON is used, not its 32-pixel
        // class icon.
        EXPECT_EQ(shown->width, 16) << "the one the owner was given";
    }

    // Destroyed from the end of the ownership chain back to the owner.
    DestroyWindow(boxOfDialog);
    DestroyWindow(dialog);
    DestroyWindow(owner);
    DestroyIcon(small);
}

TEST_F(DisplayIconTest, TheWhiteStockBrushErasesAClassBackground)
{
    HGDIOBJ white = GetStockObject(WHITE_BRUSH);
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(GetStockObject(WHITE_BRUSH), white);
    // DeleteObject reports success on the stock brush, yet the next GetStockObject returns the
    // same handle.
    EXPECT_TRUE(DeleteObject(white));
    EXPECT_EQ(GetStockObject(WHITE_BRUSH), white) << "a stock object stays";

    static const ATOM atom = RegisterClass("DisplayWhiteBrushWindow", nullptr, static_cast<HBRUSH>(white));
    ASSERT_NE(atom, 0);
    // kPlainClass paints its background in the highlight colour, so the check at (100, 100),
    // outside the child's 10..60 square, tells the two backgrounds apart.
    HWND top = MakeTop({0, 0, 200, 200}, WS_VISIBLE, kPlainClass);
    HWND child = MakeChild(top, {10, 10, 60, 60}, WS_CHILD | WS_VISIBLE, "DisplayWhiteBrushWindow");
    Pump();
    EXPECT_EQ(platform::testing::PixelAt(child, 20, 20), RGB(255, 255, 255));
    EXPECT_NE(platform::testing::PixelAt(top, 100, 100), RGB(255, 255, 255));
}

}  // namespace
}  // namespace display_test
