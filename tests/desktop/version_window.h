#pragma once
// The version window as the screen shows it, inside the editor's frame.
#include "desktop_editor_fixture.h"

#include <optional>

namespace desktop_test {

// What the version window says.
inline constexpr const char* kVersionText = "Version 1.0.0.1";

// Where the version window's page shows on the screen in the colour
// theme (the rows of its skin bitmap above its text), with its text drawn
// in the LCD font: each character's cell painted, alike characters alike and
// different ones not. None when it does not show so.
std::optional<Point> FindVersionWindow(const RgbImage& screen, int theme);

}  // namespace desktop_test
