#pragma once
// Asking the owner of a selection for a target, as ICCCM has it: the
// answer in one property or in pieces (INCR). Each step waits a bounded
// time, so an owner that never answers is a failed read.
#include "x11_selection_window.h"

#include <chrono>
#include <optional>

namespace platform::detail {

// The property of the reader's window that every answer goes into.
inline constexpr const char* kAnswerProperty = "VQ_SELECTION_DATA";
// How long an owner may take over each step of an answer.
inline constexpr std::chrono::seconds kAnswerPatience{3};

// None when the owner refused, did not answer in time, or sent more than a
// clipboard block may hold.
std::optional<PropertyValue> ReadSelection(SelectionWindow& window, xcb_atom_t selection, xcb_atom_t target);

}  // namespace platform::detail
