#pragma once
// The version window as the screen shows it, inside the editor's frame.
#include "desktop_editor_fixture.h"

#include <gtest/gtest.h>

namespace desktop_test {

// What the version window says.
inline constexpr const char* kVersionText = "Version 1.0.0.1";

// Whether the version window's page shows on the screen in the colour
// theme (the rows of its skin bitmap above its text) with kVersionText on
// it, each cell the LCD font's own glyph for its character. A failure says
// which it is not.
testing::AssertionResult ShowsVersionWindow(const RgbImage& screen, int theme);

}  // namespace desktop_test
