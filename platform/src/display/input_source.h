#pragma once
// Input from the display, kept in arrival order and turned into messages
// when a thread retrieves it: mouse messages for the capturing window or
// the one under the pointer, keys for the focus window.
#include <platform/types.h>

#include <optional>
#include <string>
#include <vector>

namespace platform::detail {

struct RawInput
{
    enum class Kind
    {
        Move,
        Button,
        Wheel,
        Key,
        Char,
        Drop,
        // The pointer went off every window of ours, onto another
        // program's or the bare desktop: only a capture still hears of it.
        Leave
    };
    Kind kind = Kind::Move;
    POINT screen{0, 0};   // the pointer, for every kind
    int button = 0;       // 0 left, 1 right, 2 middle
    bool down = false;    // buttons and keys
    bool repeat = false;  // a key pressed again while down, set when queued
    // A key already down as the keyboard came to us: it reads as held.
    bool pressedElsewhere = false;
    int delta = 0;    // wheel, 120 per notch
    UINT key = 0;     // virtual key
    char16_t ch = 0;  // a character that no key makes
    std::vector<std::string> files;
    // When it happened, on the message clock; unset: when it is queued.
    std::optional<DWORD> time;
    unsigned keyboardTakes = 0;  // DesktopKeyboardTakes() when it came, set when queued
    unsigned pointerTakes = 0;   // DesktopPointerTakes() when it came, set when queued
};

// From any thread: notes the key and button state and the pointer at once.
void QueueInput(RawInput input);
POINT PointerPosition();
// Whether the pointer rests at that point on a window not ours.
bool PointerOffOurWindowsAt(POINT screen);
// The pointer of the last mouse input the calling thread retrieved: where
// the press that is being handled now happened.
POINT RetrievedPointerPosition();
// DesktopKeyboardTakes() as of when the last input the calling thread
// retrieved came: a press handled now may have come before a take.
unsigned RetrievedKeyboardTakes();
// The same for DesktopPointerTakes().
unsigned RetrievedPointerTakes();
// How many mouse button presses and wheel turns the calling thread has retrieved.
unsigned RetrievedPointerUses();
void InstallInputSource();
// The window goes: nothing remembers it for a double click.
void ForgetInput(HWND window);

// Where dropped files go, at the pointer; without a receiver they are ignored.
using FileDropReceiver = void (*)(HWND target, POINT screen, const std::vector<std::string>& paths);
void SetFileDropReceiver(FileDropReceiver receiver);

}  // namespace platform::detail
