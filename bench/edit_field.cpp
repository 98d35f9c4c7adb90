// One typed character and one Backspace in a text field as long as the
// program comment takes, the field measured again and painted each time:
// the editor waits for both while the user types.
#include <platform/dialogs.h>
#include <platform/painting.h>
#include <platform/testing/display.h>
#include <platform/window.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr std::size_t kFieldLimit = 32767;

// A focused field on a top window, the caret after its text.
class Field
{
public:
    explicit Field(std::size_t length)
    {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.lpszClassName = "BenchFieldTop";
        RegisterClassExA(&windowClass);
        top_ = CreateWindowExA(0, "BenchFieldTop", "", WS_VISIBLE, 0, 0, 640, 120, nullptr, nullptr, nullptr, nullptr);
        edit_ = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 10, 600, 24, top_, nullptr,
                                nullptr, nullptr);
        const std::string words = "Bright lead, slow attack; the ribbon opens the filter. ";
        std::string text;
        while (text.size() < length)
            text += words;
        text.resize(length);
        SetWindowTextA(edit_, text.c_str());
        SendMessageA(edit_, EM_SETSEL, WPARAM(length), LPARAM(length));
        SetFocus(edit_);
        platform::testing::PumpMessages();
    }
    ~Field() { DestroyWindow(top_); }
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    void Type(WPARAM character) const
    {
        SendMessageA(edit_, WM_CHAR, character, 1);
        UpdateWindow(edit_);
    }

private:
    HWND top_ = nullptr;
    HWND edit_ = nullptr;
};

// The character that fills the field.
void TypeTheLastCharacter(benchmark::State& state)
{
    const Field field(kFieldLimit - 1);
    for (auto _ : state) {
        field.Type('x');
        state.PauseTiming();
        field.Type(VK_BACK);
        state.ResumeTiming();
    }
}
BENCHMARK(TypeTheLastCharacter)->Unit(benchmark::kMillisecond);

void BackspaceInAFullField(benchmark::State& state)
{
    const Field field(kFieldLimit);
    for (auto _ : state) {
        field.Type(VK_BACK);
        state.PauseTiming();
        field.Type('x');
        state.ResumeTiming();
    }
}
BENCHMARK(BackspaceInAFullField)->Unit(benchmark::kMillisecond);

}  // namespace
