#pragma once
#include "../shared_clipboard.h"

#include <memory>

namespace platform::detail {

// The X11 CLIPBOARD selection, served by a thread of its own on a
// connection of its own, so other programs get answers while this
// process's message thread is busy or in a modal loop. When it goes, what
// it offered is handed to the desktop's clipboard manager, if one runs.
// Null when no X server answers.
std::unique_ptr<SharedClipboard> OpenX11Clipboard();

}  // namespace platform::detail
