#pragma once
// Asking the owner of a selection for a target, as ICCCM has it: the
// answer in one property or in pieces (INCR). Each step waits a bounded
// time, so an owner that never answers is a failed read.
#include "x11_selection_window.h"

#include <chrono>
#include <cstddef>
#include <optional>

namespace platform::detail {

// The property of the reader's window that every answer goes into.
inline constexpr const char* kAnswerProperty = "VQ_SELECTION_DATA";
// How long an owner may take over each step of an answer.
inline constexpr std::chrono::seconds kAnswerPatience{3};

// No block of any program comes near this; an owner sending more is faulty.
inline constexpr std::size_t kLargestAnswer = 64 * 1024 * 1024;

// None when the owner refused, did not answer in time, or sent more than
// largest bytes, which are then not fetched.
std::optional<PropertyValue> ReadSelection(SelectionWindow& window, xcb_atom_t selection, xcb_atom_t target,
                                           std::size_t largest = kLargestAnswer);
// The answer the owner said it put into the property of the reader's
// window, taken from there; none when it does not come whole in time or
// holds more than largest bytes.
std::optional<PropertyValue> ReadAnswer(SelectionWindow& window, xcb_atom_t property,
                                        std::size_t largest = kLargestAnswer);

}  // namespace platform::detail
