// The open and save dialogs: what Setup puts in the structure and in which
// order the caller must fill it, the filter list's room, the title's cut,
// the save form's additions, and what the listener hears when the user
// confirms, cancels or the dialog cannot run.
#include "framework/ui/HfcFileDialogUnicode.h"
#include "framework/ui/HfcFileDialogUnicodeListener.h"
#include "framework/ui/HfcWindow.h"
#include "platform/filedialog_scratch.h"

#include <platform/dialogs.h>
#include <platform/testing.h>
#include <platform/timer.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using filedialog_test::ScratchTree;
using platform::testing::CancelFileDialog;
using platform::testing::QueueFileDialogSteps;
using platform::testing::QueueMessageBoxAnswers;
using platform::testing::TakeShownFileDialogs;
using platform::testing::TakeShownMessageBoxes;
using platform::testing::TypeFileName;
using Filters = std::vector<std::pair<std::string, std::string>>;

// The structure Setup filled, and a flag that the dialog was deleted.
template <class Form>
class CInspected : public Form
{
public:
    // Stack-held dialogs pass nothing. Heap dialogs pass a flag that the destructor sets, so a
    // test can see that ending the dialog deleted it.
    explicit CInspected(bool* deleted = nullptr) : m_deleted(deleted) {}
    ~CInspected() override
    {
        if (m_deleted != nullptr)
            *m_deleted = true;
    }
    // Read-only view of the structure Setup filled, for checking field by field.
    const OPENFILENAMEW& Structure() const { return this->m_ofn; }

private:
    bool* m_deleted;
};
using COpenDialog = CInspected<CHfcOpenFileDialogUnicode>;
using CSaveDialog = CInspected<CHfcSaveFileDialogUnicode>;

// Records every report, then lets the base listener end the dialog.
class CRecordingListener : public CHfcFileDialogUnicodeListener
{
public:
    // Records the ok flag and caller word, and copies the chosen path now, before the end report
    // after which the dialog is deleted.
    void OnHfcFileDialogAction(CHfcFileDialogUnicode* dialog, int ok, int callerWord) override
    {
        reports.push_back("action " + std::to_string(ok) + " " + std::to_string(callerWord));
        path = dialog->GetFilePath().toStdString();
    }
    void OnHfcFileDialogEnd(CHfcFileDialogUnicode* dialog, int callerWord) override
    {
        reports.push_back("end " + std::to_string(callerWord));
        // The end is recorded first, then passed to the base listener; that base call is what ends
        // the dialog.
        CHfcFileDialogUnicodeListener::OnHfcFileDialogEnd(dialog, callerWord);
    }

    std::vector<std::string> reports;
    std::string path;
};

class FileDialogTest : public testing::Test
{
protected:
    // Drains the queues of shown dialogs and message boxes so that one test's leftovers are never
    // seen by the next.
    void TearDown() override
    {
        TakeShownFileDialogs();
        TakeShownMessageBoxes();
    }

    // What the scripted dialog was asked, the dialog cancelled.
    static platform::testing::ShownFileDialog ShowAndCancel(CHfcFileDialogUnicode& dialog)
    {
        // A single cancel step is queued before GetOneFile, so the scripted dialog closes at once.
        // GetOneFile still answers true, and exactly one shown dialog is expected back.
        QueueFileDialogSteps({CancelFileDialog()});
        EXPECT_TRUE(dialog.GetOneFile());
        auto shown = TakeShownFileDialogs();
        EXPECT_EQ(shown.size(), 1u);
        return shown.at(0);
    }
};

TEST_F(FileDialogTest, SetupClearsWhatCameBeforeItAndFillsTheStructure)
{
    CHfcWindow owner;
    ASSERT_TRUE(owner.Create("owner", 40, 40, 200, 120, 0, nullptr, nullptr));
    COpenDialog dialog;
    // Title and filter set before Setup are cleared by it. The default extension and the chosen
    // first filter survive, as the checks below show.
    dialog.SetTitle("lost title");
    dialog.AddFilter("Lost", "*.lost");
    dialog.SetDefaultExtension("kept");
    dialog.SelectFirstFilter();
    ASSERT_TRUE(dialog.Setup(&owner, nullptr, 7));
    const OPENFILENAMEW& s = dialog.Structure();
    EXPECT_EQ(s.hwndOwner, owner.GetHandle());
    EXPECT_EQ(s.nFilterIndex, 1u) << "an index chosen before Setup reaches the dialog";
    EXPECT_EQ(s.nMaxFile, DWORD(PATH_MAX)) << "any path the system takes";
    EXPECT_EQ(s.nMaxFileTitle, 260u);
    EXPECT_EQ(s.lpstrInitialDir, nullptr);
    EXPECT_EQ(s.Flags, DWORD(OFN_EXPLORER | OFN_ENABLESIZING | OFN_ENABLEHOOK | OFN_FILEMUSTEXIST));
    EXPECT_EQ(s.lpstrDefExt, std::u16string_view(u"kept"));
    // The dialog object's address goes into lCustData beside the hook. The hook test below shows
    // every notification reaching this same object.
    EXPECT_EQ(s.lCustData, reinterpret_cast<LPARAM>(&dialog));
    EXPECT_EQ(s.lpfnHook, &CHfcFileDialogUnicode::HookProc);

    // Filters and title added after Setup are the ones the shown dialog reports.
    dialog.AddFilter("Bank", "*.vq700z_all");
    dialog.AddFilter("All Files (*.*)", "*.*");
    dialog.SetTitle("Open");
    const auto shown = ShowAndCancel(dialog);
    EXPECT_EQ(shown.owner, owner.GetHandle());
    EXPECT_EQ(shown.title, "Open");
    EXPECT_EQ(shown.filters, (Filters{{"Bank", "*.vq700z_all"}, {"All Files (*.*)", "*.*"}}));
    EXPECT_EQ(shown.flags, DWORD(0x881020));

    CSaveDialog save;
    // No owner and no listener are given, and the filter is chosen only after Setup.
    save.Setup(nullptr, nullptr, 0);
    save.SelectFirstFilter();
    EXPECT_EQ(save.Structure().nFilterIndex, DWORD(-1)) << "an index chosen after Setup does not";
    EXPECT_EQ(save.Structure().hwndOwner, nullptr);
    EXPECT_EQ(save.Structure().lpstrDefExt, nullptr) << "no extension set";
    EXPECT_EQ(save.Structure().Flags, DWORD(0x880826));
    owner.Destroy();
}

TEST_F(FileDialogTest, TheFilterListHoldsPairsUpTo260UnitsWithTheirTerminators)
{
    COpenDialog dialog;
    // Setup clears the filter list, so the whole 260 units are free for the first pair.
    dialog.Setup(nullptr, nullptr, 0);
    // 250 + NUL + 7 + NUL + closing NUL is 260 exactly; one unit more does not fit.
    EXPECT_FALSE(dialog.AddFilter(juce::String::repeatedString("d", 251), "*.abcde"));
    EXPECT_TRUE(dialog.AddFilter(juce::String::repeatedString("d", 250), "*.abcde"));
    EXPECT_FALSE(dialog.AddFilter("", "")) << "even an empty pair needs three more units";
    const auto full = ShowAndCancel(dialog);
    EXPECT_EQ(full.filters, (Filters{{std::string(250, 'd'), "*.abcde"}}));

    // A second Setup empties the list again, so the count restarts from zero units.
    dialog.Setup(nullptr, nullptr, 0);
    // "First" 5 + NUL + "*.a" 3 + NUL is 10 units. The 245-unit pair would add 245 + 1 + 3 + 1 =
    // 250, and the closing NUL makes 261.
    EXPECT_TRUE(dialog.AddFilter("First", "*.a"));
    EXPECT_FALSE(dialog.AddFilter(juce::String::repeatedString("x", 245), "*.b")) << "10 units in, it would need 261";
    // "Third" adds 10 units, so 20 + the closing NUL is 21, well within 260.
    EXPECT_TRUE(dialog.AddFilter("Third", "*.c")) << "a pair that fits still goes in after a refused one";
    const auto shown = ShowAndCancel(dialog);
    EXPECT_EQ(shown.filters, (Filters{{"First", "*.a"}, {"Third", "*.c"}}));
}

TEST_F(FileDialogTest, TheTitleIsCutTo254UnitsAndTheExtensionTo259)
{
    CSaveDialog dialog;
    dialog.Setup(nullptr, nullptr, 0);
    // Both strings are 300 units: the title keeps 254 and the default extension 259.
    dialog.SetTitle(juce::String::repeatedString("t", 300));
    dialog.SetDefaultExtension(juce::String::repeatedString("e", 300));
    auto shown = ShowAndCancel(dialog);
    EXPECT_EQ(shown.title, std::string(254, 't'));
    EXPECT_EQ(shown.defaultExtension, std::string(259, 'e'));

    // A character of two units that the cut would split is left out whole.
    const juce::String clef = juce::String::fromUTF8("\xF0\x9D\x84\x9E");
    // 253 units and then a two-unit clef: the cut at 254 would split the first clef, so both clefs
    // go and 253 remain.
    dialog.SetTitle(juce::String::repeatedString("t", 253) + clef + clef);
    shown = ShowAndCancel(dialog);
    EXPECT_EQ(shown.title, std::string(253, 't'));
    // 252 units plus the clef end exactly at 254, so the clef stays whole and the trailing t is
    // cut.
    dialog.SetTitle(juce::String::repeatedString("t", 252) + clef + "t");
    shown = ShowAndCancel(dialog);
    EXPECT_EQ(shown.title, std::string(252, 't') + "\xF0\x9D\x84\x9E");
}

TEST_F(FileDialogTest, TheSaveFormAsksBeforeReplacingAndAppendsTheExtensionSetAfterSetup)
{
    // Scratch folder holding one existing file, old.vq700z_all, for the replace prompt below.
    ScratchTree folder{"old.vq700z_all"};
    CRecordingListener listener;
    // Made with new because ending the dialog deletes it; the pointer is only reassigned later,
    // never deleted here.
    auto* save = new CSaveDialog;
    save->Setup(nullptr, &listener, 1);
    // An extension set after Setup still reaches the save form: the typed "bank" comes back as
    // bank.vq700z_all.
    save->SetDefaultExtension("vq700z_all");
    QueueFileDialogSteps({TypeFileName((folder / "bank").string())});
    EXPECT_TRUE(save->GetOneFile());
    EXPECT_EQ(listener.path, (folder / "bank.vq700z_all").string());
    const auto shown = TakeShownFileDialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].defaultExtension, "vq700z_all");
    EXPECT_NE(shown[0].flags & OFN_OVERWRITEPROMPT, 0u);

    // An existing file: No keeps the dialog up, Yes takes the file.
    save = new CSaveDialog;
    save->Setup(nullptr, &listener, 1);
    save->SetDefaultExtension("vq700z_all");
    // Two answers for two replace prompts. No leaves the same dialog up for the second typed name,
    // and Yes takes old.vq700z_all.
    QueueMessageBoxAnswers({IDNO, IDYES});
    QueueFileDialogSteps({TypeFileName((folder / "old").string()), TypeFileName((folder / "old").string())});
    EXPECT_TRUE(save->GetOneFile());
    EXPECT_EQ(listener.path, (folder / "old.vq700z_all").string());
    EXPECT_EQ(TakeShownMessageBoxes().size(), 2u);
    EXPECT_EQ(TakeShownFileDialogs().size(), 1u) << "No keeps the same dialog up";

    // The open form keeps the structure Setup made: an extension set later
    // never reaches it.
    COpenDialog open;
    open.Setup(nullptr, nullptr, 0);
    open.SetDefaultExtension("vq700z_all");
    EXPECT_EQ(ShowAndCancel(open).defaultExtension, "");
}

TEST_F(FileDialogTest, OkSendsActionThenEndCancelOnlyEndAndEitherEndDeletesTheDialog)
{
    // Two files, one named with bytes outside ASCII, so the listener's copied path is checked for
    // both kinds of name.
    ScratchTree folder{"a.txt", "Kl\xC3\xA4nge.txt"};
    struct Case
    {
        std::vector<platform::testing::FileDialogStep> steps;
        std::vector<std::string> reports;
        std::string path;
    };
    // Each case gives the user's steps, the reports expected and the path copied in the action.
    // Cancel and a dialog closed without a choice both give only "end".
    const Case cases[] = {
        {{TypeFileName((folder / "a.txt").string())}, {"action 1 42", "end 42"}, (folder / "a.txt").string()},
        {{TypeFileName((folder / "Kl\xC3\xA4nge.txt").string())},
         {"action 1 42", "end 42"},
         (folder / "Kl\xC3\xA4nge.txt").string()},
        {{CancelFileDialog()}, {"end 42"}, ""},
        {{}, {"end 42"}, ""},  // no steps: the dialog is closed without a choice
    };
    for (const Case& c : cases) {
        CRecordingListener listener;
        bool deleted = false;
        // The flag shows the dialog deleted itself whether the user confirmed or not.
        auto* dialog = new COpenDialog(&deleted);
        dialog->Setup(nullptr, &listener, 42);
        // For the empty case a filter change is the only step queued, so the dialog runs out of
        // steps and closes with no file chosen.
        QueueFileDialogSteps(c.steps.empty() ? std::vector{platform::testing::ChooseFileFilter(1)} : c.steps);
        EXPECT_TRUE(dialog->GetOneFile());
        EXPECT_EQ(listener.reports, c.reports);
        EXPECT_EQ(listener.path, c.path);
        EXPECT_TRUE(deleted);
    }
}

TEST_F(FileDialogTest, ADialogThatCannotRunThrowsAndTellsNobody)
{
    CHfcWindow owner;
    ASSERT_TRUE(owner.Create("owner", 40, 40, 200, 120, 0, nullptr, nullptr));
    CRecordingListener listener;
    COpenDialog open;
    CSaveDialog save;
    open.Setup(&owner, &listener, 3);
    save.Setup(&owner, &listener, 3);
    owner.Destroy();  // the structure now names a window that is gone
    QueueFileDialogSteps({CancelFileDialog()});
    // GetOneFile throws a C string instead of answering, and each form names its own call in the
    // text.
    try {
        open.GetOneFile();
        ADD_FAILURE() << "no failure thrown";
    } catch (const char* failure) {
        EXPECT_STREQ(failure, "Failed to call GetOpenFileName().");
    }
    try {
        save.GetOneFile();
        ADD_FAILURE() << "no failure thrown";
    } catch (const char* failure) {
        EXPECT_STREQ(failure, "Failed to call GetSaveFileName().");
    }
    // Neither failure reaches the listener: there is no action and no end.
    EXPECT_TRUE(listener.reports.empty());
}

// The hook's handlers, as a form that cares would override them.
class CHookedDialog : public CHfcOpenFileDialogUnicode
{
public:
    // Keeps the window the hook was first given, so every later notification can be compared with
    // it, then hands on to the base handler.
    INT_PTR OnInitDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        heard.push_back("init");
        hookWindow = dialog;
        return CHfcOpenFileDialogUnicode::OnInitDialog(dialog, message, wParam, lParam);
    }
    INT_PTR OnFolderChange(HWND dialog, UINT, WPARAM, const NMHDR*) override { return Hear("folder", dialog); }
    INT_PTR OnSelectionChange(HWND dialog, UINT, WPARAM, const NMHDR*) override { return Hear("selection", dialog); }
    INT_PTR OnTypeChange(HWND dialog, UINT, WPARAM, const NMHDR*) override { return Hear("type", dialog); }

    std::vector<std::string> heard;
    HWND hookWindow = nullptr;
    bool otherWindow = false;

private:
    // Repeats in a row are kept once, so the list shows the order of kinds heard, not how many.
    // otherWindow latches true as soon as any notification names a different window.
    INT_PTR Hear(const char* what, HWND dialog)
    {
        if (heard.empty() || heard.back() != what)
            heard.push_back(what);
        otherWindow = otherWindow || dialog != hookWindow;
        return 1;
    }
};

// One step of the user per timer tick while the real dialog is up, then Escape.
std::vector<std::function<void(HWND)>> g_steps;
// Timer callback that acts only once a dialog is active. It runs one queued step per tick, and
// once all are used it presses Escape, which ends GetOneFile.
void CALLBACK NextStep(HWND, UINT, UINT_PTR, DWORD)
{
    HWND dialog = GetActiveWindow();
    if (dialog == nullptr)
        return;
    if (g_steps.empty()) {
        platform::testing::TypeKey(VK_ESCAPE);
        return;
    }
    // The step is copied and erased before it runs, so a tick arriving while it runs takes the
    // next step, not the same one.
    auto step = g_steps.front();
    g_steps.erase(g_steps.begin());
    step(dialog);
}

TEST_F(FileDialogTest, TheHookBindsTheDialogObjectAndRoutesTheNotifications)
{
    CHookedDialog dialog;
    dialog.Setup(nullptr, nullptr, 0);
    dialog.AddFilter("Texts", "*.txt");
    dialog.AddFilter("All", "*.*");
    constexpr int kList = 1120;
    constexpr int kFilters = 1136;
    // The first step moves down in the list, giving a selection change. The second moves down in
    // the filters, giving a type change.
    g_steps = {[](HWND d) {
                   SetFocus(GetDlgItem(d, kList));
                   platform::testing::TypeKey(VK_DOWN);
               },
               [](HWND d) {
                   SetFocus(GetDlgItem(d, kFilters));
                   platform::testing::TypeKey(VK_DOWN);
               }};
    // A 1 ms timer with no window drives the steps while GetOneFile's dialog runs its own message
    // loop.
    const UINT_PTR timer = SetTimer(nullptr, 0, 1, NextStep);
    EXPECT_TRUE(dialog.GetOneFile());
    // Killed once the dialog has returned, so no tick reaches a later test.
    KillTimer(nullptr, timer);
    EXPECT_EQ(dialog.heard, (std::vector<std::string>{"init", "folder", "selection", "type"}));
    EXPECT_FALSE(dialog.otherWindow) << "every notification reaches the object bound to the hook's window";
    EXPECT_FALSE(IsWindow(dialog.hookWindow));

    // Outside a dialog the hook ignores what it does not know, and a window
    // without an object.
    EXPECT_EQ(CHfcFileDialogUnicode::HookProc(nullptr, WM_TIMER, 0, 0), 0u);
    // A type-change notification for a null window: no object is bound there, so the hook answers
    // 0.
    OFNOTIFYW notice{};
    notice.hdr.code = CDN_TYPECHANGE;
    EXPECT_EQ(CHfcFileDialogUnicode::HookProc(nullptr, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notice)), 0u);
}

}  // namespace
