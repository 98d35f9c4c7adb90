#pragma once
// Where a line of text shows ink across a strip of a window: the stretches
// of columns that hold ink, so that a test can tell letters from the three
// dots that end a cut text.
#include <platform/testing/display.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

namespace display_test {

// The columns of one stretch of ink and the rows it reaches.
struct InkRun
{
    LONG left, right, top, bottom;
};

// Stretches of ink in the strip (client coordinates of the window, which
// may reach into its frame), left to right; a pixel is ink when it is
// nearer the text colour than the face colour.
inline std::vector<InkRun> InkRuns(HWND window, const RECT& strip, COLORREF text, COLORREF face)
{
    auto distance = [](COLORREF a, COLORREF b) {
        int sum = 0;
        for (int shift : {0, 8, 16})
            sum += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
        return sum;
    };
    std::vector<InkRun> runs;
    bool inRun = false;
    for (LONG x = strip.left; x < strip.right; ++x) {
        LONG top = INT_MAX, bottom = INT_MIN;
        for (LONG y = strip.top; y < strip.bottom; ++y) {
            const COLORREF seen = platform::testing::PixelAt(window, x, y);
            if (distance(seen, text) < distance(seen, face))
                top = std::min(top, y), bottom = std::max(bottom, y + 1);
        }
        if (top == INT_MAX) {
            inRun = false;
            continue;
        }
        if (!inRun)
            runs.push_back({x, x + 1, top, bottom});
        InkRun& run = runs.back();
        run.right = x + 1;
        run.top = std::min(run.top, top);
        run.bottom = std::max(run.bottom, bottom);
        inRun = true;
    }
    return runs;
}

// The three stretches from `first` are dots on one line.
inline bool ThreeDotsFrom(const std::vector<InkRun>& ink, std::size_t first)
{
    for (std::size_t i = first; i < first + 3; ++i)
        if (ink[i].right - ink[i].left > 3 || ink[i].bottom - ink[i].top > 3 || ink[i].bottom != ink[first].bottom)
            return false;
    return true;
}

// The last three stretches are dots on one line after a taller letter.
inline bool EndsWithThreeDots(const std::vector<InkRun>& ink)
{
    if (ink.size() < 4)
        return false;
    return ThreeDotsFrom(ink, ink.size() - 3) && ink[ink.size() - 4].bottom - ink[ink.size() - 4].top > 3;
}

// The first three stretches are dots on one line, with more after them.
inline bool StartsWithThreeDots(const std::vector<InkRun>& ink)
{
    return ink.size() >= 4 && ThreeDotsFrom(ink, 0);
}

}  // namespace display_test
