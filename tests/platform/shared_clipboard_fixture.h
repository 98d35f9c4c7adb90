#pragma once
// The clipboard of the desktop display on Xvfb, beside other programs of
// the test's own and xclip.
#include "clipboard_blocks.h"
#include "xvfb_fixture.h"

#include "platform/src/display/x11_clipboard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace clipboard_test {

// The most a test reads of a property that holds an answer.
inline constexpr std::size_t kReadAtMost = 1024 * 1024;

// Bytes of the size, each telling its place, so a piece out of order shows.
inline std::string Counting(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
}

class SharedClipboardTest : public xvfb_test::DesktopTest
{
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (!HasFatalFailure() && xvfb_test::FindProgram("xclip").empty())
            GTEST_FAIL() << "xclip is not installed (scripts/install-deps.sh installs it)";
    }
    void TearDown() override
    {
        PutBlocks({});
        DesktopTest::TearDown();
    }

    // Another program's clipboard connection, as a second editor has.
    static std::unique_ptr<platform::detail::SharedClipboard> Elsewhere()
    {
        auto other = platform::detail::OpenX11Clipboard();
        EXPECT_NE(other, nullptr);
        return other;
    }
};

}  // namespace clipboard_test
