// The preferences: port lists whose indexes are not port indexes, a saved
// port that has gone, port lists live only while Auto scan is off, choices
// clamped, the knob mode at once, the theme notice only on a change, and
// OK reopening the ports through the MIDI manager.
#include "app/PreferencesDialog.h"
#include "dialog_fixture.h"
#include "model/MidiManager.h"
#include "model/midi_host_fake.h"
#include "support/DeviceSimulator.h"

namespace {

using platform::testing::QueueDialogScript;
using platform::testing::QueueMessageBoxAnswers;
using platform::testing::TakeShownMessageBoxes;
using PreferencesDialog = CPreferencesDialog;

// Port n reads names[n]; reading fails exactly when that name is empty.
MidiPortNameReader PortsNamed(std::vector<std::string> names)
{
    // An empty name stands for one that cannot be read.
    return [names = std::move(names)](int port, std::string& name) {
        // Callers here pass a port count no larger than the list.
        name = names[static_cast<std::size_t>(port)];
        return !name.empty();
    };
}

TEST(MidiPortChoices, ListIndexesSkipUnreadablePortsAndKeepAGonePortAtTheEnd)
{
    // Port 1 cannot be read, and ports 2 and 3 share a name.
    const auto reader = PortsNamed({"Keys", "", "VQ-700Z", "VQ-700Z"});
    struct Case
    {
        std::string saved;
        std::vector<std::string> entries;
        int selection;
        int notConnected;
    };
    // List index is not port index: port 0 is entry 1, and port 1 is skipped so port 2 is entry 2.
    // Duplicate names select the first match (2, not 3). A saved name not found is appended with a
    // suffix, and its entry index is also the not-connected index; -1 means none.
    const Case cases[] = {
        {"", {"Not use", "Keys", "VQ-700Z", "VQ-700Z"}, 0, -1},
        {"VQ-700Z", {"Not use", "Keys", "VQ-700Z", "VQ-700Z"}, 2, -1},
        {"Keys", {"Not use", "Keys", "VQ-700Z", "VQ-700Z"}, 1, -1},
        {"Gone", {"Not use", "Keys", "VQ-700Z", "VQ-700Z", "Gone (Not Connected)"}, 4, 4},
    };
    for (const Case& c : cases) {
        // "Not use" is always entry 0, with 4 ports to read.
        const MidiPortChoices choices = ListMidiPortChoices("Not use", 4, reader, c.saved);
        EXPECT_EQ(choices.entries, c.entries) << c.saved;
        EXPECT_EQ(choices.selection, c.selection) << c.saved;
        EXPECT_EQ(choices.notConnectedIndex, c.notConnected) << c.saved;
    }
}

TEST(MidiPortChoices, TheChosenEntryGivesTheNameToSave)
{
    const std::string longName(300, 'p');
    // Entries: 0 "Not use", 1 Keys, 2 the long name, 3 "Gone (Not Connected)".
    const auto choices = ListMidiPortChoices("Not use", 2, PortsNamed({"Keys", longName}), "Gone");
    // Entry 0 and no selection both mean no port: an empty name.
    EXPECT_EQ(ChosenMidiPortName(choices, 0, "Gone"), "");
    EXPECT_EQ(ChosenMidiPortName(choices, -1, "Gone"), "");
    EXPECT_EQ(ChosenMidiPortName(choices, 1, "Gone"), "Keys");
    // The 300-character name is saved cut to 256 characters.
    EXPECT_EQ(ChosenMidiPortName(choices, 2, "Gone"), std::string(256, 'p'));
    // Entry 3 gives the saved name, not its text with the suffix.
    EXPECT_EQ(ChosenMidiPortName(choices, 3, "Gone"), "Gone") << "the port that has gone keeps its saved name";
    // An index past the last entry gives an empty name.
    EXPECT_EQ(ChosenMidiPortName(choices, 4, "Gone"), "");
}

// Four-character command codes arrive beside the window messages.
class CodedPreferencesDialog : public CPreferencesDialog
{
public:
    using CPreferencesDialog::CPreferencesDialog;
    // Reaches OnCommand without a window message, with notification and parameter 0.
    void Code(int code) { OnCommand(code, 0, 0); }
};

class PreferencesTest : public DialogTest
{
protected:
    // Two inputs and one output exist; the saved input is present at list index 2, while the saved
    // output is absent and so becomes a not-connected entry.
    void SetUp() override
    {
        DialogTest::SetUp();
        platform::testing::UseVirtualMidi();
        platform::testing::AddVirtualMidiIn({"Keys In"});
        platform::testing::AddVirtualMidiIn({"Synth In"});
        platform::testing::AddVirtualMidiOut({"Synth Out"}, nullptr);
        settings.midiInDevice = "Synth In";
        settings.midiOutDevice = "Gone Out";
        // Auto scan off, so both port lists start enabled.
        settings.midiDeviceAutoScan = false;
        settings.knobMode = 1;
        settings.receiveOnStartup = false;
        settings.backgroundColour = 2;
    }
    void TearDown() override
    {
        platform::testing::UseVirtualMidi();
        DialogTest::TearDown();
    }

    // Builds the dialog on the fixture's settings, records every knob mode handed to the callback,
    // queues the user script and returns the DoModal result.
    int Run(const std::function<void(HWND)>& user)
    {
        CodedPreferencesDialog dialog(settings, [this](int mode) { knobModes.push_back(mode); });
        // Points at Run's local dialog, so Code works only from inside the script.
        running = &dialog;
        QueueDialogScript(user);
        return dialog.DoModal(owner, 0);
    }
    void Code(int code) { running->Code(code); }

    AppSettings settings;
    std::vector<int> knobModes;
    CodedPreferencesDialog* running = nullptr;
};

TEST_F(PreferencesTest, OpensOnTheSavedChoicesAndCancelChangesNothing)
{
    // A copy to prove Cancel stores nothing.
    const AppSettings before = settings;
    const int result = Run([&](HWND dialog) {
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, PreferencesDialog::kIdMidiIn));
        EXPECT_EQ(Title(dialog), "Preferences");
        EXPECT_EQ(ComboEntries(dialog, PreferencesDialog::kIdMidiIn),
                  (std::vector<std::string>{"Not use MIDI IN device", "Keys In", "Synth In"}));
        // Entry 2 is "Synth In", the saved input.
        EXPECT_EQ(ComboSelection(dialog, PreferencesDialog::kIdMidiIn), 2);
        EXPECT_EQ(ComboEntries(dialog, PreferencesDialog::kIdMidiOut),
                  (std::vector<std::string>{"Not use MIDI OUT device", "Synth Out", "Gone Out (Not Connected)"}));
        // The absent output sits after the real port with its suffix.
        EXPECT_EQ(ComboSelection(dialog, PreferencesDialog::kIdMidiOut), 2);
        EXPECT_EQ(ComboEntries(dialog, PreferencesDialog::kIdKnobMode),
                  (std::vector<std::string>{"Circular", "Relative Circular", "Linear"}));
        EXPECT_EQ(ComboSelection(dialog, PreferencesDialog::kIdKnobMode), 1);
        EXPECT_EQ(ComboEntries(dialog, PreferencesDialog::kIdBackgroundColour),
                  (std::vector<std::string>{"Red", "Black", "White"}));
        EXPECT_EQ(ComboSelection(dialog, PreferencesDialog::kIdBackgroundColour), 2);
        EXPECT_FALSE(ItemChecked(dialog, PreferencesDialog::kIdAutoScan));
        EXPECT_FALSE(ItemChecked(dialog, PreferencesDialog::kIdReceiveOnStartup));
        EXPECT_TRUE(ItemEnabled(dialog, PreferencesDialog::kIdMidiIn));
        EXPECT_TRUE(ItemEnabled(dialog, PreferencesDialog::kIdMidiOut));
        // Choices changed and then cancelled: no setting stored, no knob mode handed on, no
        // notice.
        Choose(dialog, PreferencesDialog::kIdMidiIn, 0);
        Choose(dialog, PreferencesDialog::kIdBackgroundColour, 0);
        Command(dialog, PreferencesDialog::kIdCancel);
    });
    EXPECT_EQ(result, -1);
    EXPECT_EQ(settings, before);
    EXPECT_TRUE(knobModes.empty());
    EXPECT_TRUE(TakeShownMessageBoxes().empty());
}

TEST_F(PreferencesTest, AutoScanGreysThePortListsAtOnce)
{
    settings.midiDeviceAutoScan = true;
    Run([&](HWND dialog) {
        EXPECT_FALSE(ItemEnabled(dialog, PreferencesDialog::kIdMidiIn)) << "greyed from the start";
        EXPECT_FALSE(ItemEnabled(dialog, PreferencesDialog::kIdMidiOut));
        // BM_SETCHECK changes the box without notifying the dialog, so the command that follows
        // makes it act.
        SendDlgItemMessageA(dialog, PreferencesDialog::kIdAutoScan, BM_SETCHECK, BST_UNCHECKED, 0);
        Command(dialog, PreferencesDialog::kIdAutoScan);
        EXPECT_TRUE(ItemEnabled(dialog, PreferencesDialog::kIdMidiIn));
        EXPECT_TRUE(ItemEnabled(dialog, PreferencesDialog::kIdMidiOut));
        SendDlgItemMessageA(dialog, PreferencesDialog::kIdAutoScan, BM_SETCHECK, BST_CHECKED, 0);
        // The coded command does the same as the control's command.
        Code(PreferencesDialog::kCommandAutoScan);
        EXPECT_FALSE(ItemEnabled(dialog, PreferencesDialog::kIdMidiIn));
        EXPECT_FALSE(ItemEnabled(dialog, PreferencesDialog::kIdMidiOut));
        Command(dialog, PreferencesDialog::kIdCancel);
    });
}

HWND g_clickedDialog = nullptr;
// Starts true so a callback that never ran fails the test.
bool g_listsEnabledAfterClick = true;

// Runs once the queued click has been handled.
void CALLBACK LookAfterTheClick(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    g_listsEnabledAfterClick = IsWindowEnabled(GetDlgItem(g_clickedDialog, PreferencesDialog::kIdMidiIn)) ||
                               IsWindowEnabled(GetDlgItem(g_clickedDialog, PreferencesDialog::kIdMidiOut));
    // Cancel ends the dialog so Run returns.
    SendMessageA(g_clickedDialog, WM_COMMAND, MAKEWPARAM(PreferencesDialog::kIdCancel, BN_CLICKED), 0);
}

// The box clicked as a user does: the lists follow before OK.
TEST_F(PreferencesTest, ClickingAutoScanGreysThePortLists)
{
    g_listsEnabledAfterClick = true;
    Run([&](HWND dialog) {
        g_clickedDialog = dialog;
        // The click is queued input, handled only once the dialog's loop runs; a timer looks after
        // it.
        ClickItem(dialog, PreferencesDialog::kIdAutoScan);
        SetTimer(nullptr, 0, 20, LookAfterTheClick);
    });
    EXPECT_FALSE(g_listsEnabledAfterClick);
    EXPECT_FALSE(settings.midiDeviceAutoScan) << "Cancel keeps the setting";
}

TEST_F(PreferencesTest, OkStoresTheChoicesAndHandsOnTheKnobMode)
{
    const int result = Run([&](HWND dialog) {
        // Entry 1 is "Keys In".
        Choose(dialog, PreferencesDialog::kIdMidiIn, 1);
        Choose(dialog, PreferencesDialog::kIdKnobMode, 0);
        SendDlgItemMessageA(dialog, PreferencesDialog::kIdReceiveOnStartup, BM_SETCHECK, BST_CHECKED, 0);
        Command(dialog, PreferencesDialog::kIdOk);
    });
    // OK returns 1, Cancel -1.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(settings.midiInDevice, "Keys In");
    // The output list was left on its not-connected entry.
    EXPECT_EQ(settings.midiOutDevice, "Gone Out") << "OK on the port that has gone keeps its name";
    EXPECT_EQ(settings.knobMode, 0);
    EXPECT_EQ(knobModes, std::vector<int>{0});
    EXPECT_TRUE(settings.receiveOnStartup);
    EXPECT_FALSE(settings.midiDeviceAutoScan);
    // The theme stays 2, so no restart notice is shown.
    EXPECT_EQ(settings.backgroundColour, 2);
    EXPECT_TRUE(TakeShownMessageBoxes().empty()) << "the theme in effect was chosen again";
}

TEST_F(PreferencesTest, ANewThemeIsAnnouncedOnceAndChoicesAreClamped)
{
    // Answers the one notice this choice brings.
    QueueMessageBoxAnswers({IDOK});
    const int result = Run([&](HWND dialog) {
        // No selection on the input and entry 0 on the output both save an empty name; -1 on the
        // knob mode and theme clamp to 0, and theme 0 differs from the saved 2, so the notice
        // shows.
        Choose(dialog, PreferencesDialog::kIdMidiIn, -1);
        Choose(dialog, PreferencesDialog::kIdMidiOut, 0);
        Choose(dialog, PreferencesDialog::kIdKnobMode, -1);
        Choose(dialog, PreferencesDialog::kIdBackgroundColour, -1);
        // The coded OK acts as the OK button.
        Code(PreferencesDialog::kCommandOk);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(settings.midiInDevice, "");
    EXPECT_EQ(settings.midiOutDevice, "");
    EXPECT_EQ(settings.knobMode, 0);
    EXPECT_EQ(knobModes, std::vector<int>{0});
    EXPECT_EQ(settings.backgroundColour, 0);
    const auto shown = TakeShownMessageBoxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Background Color");
    EXPECT_EQ(shown[0].text, "Changing the background color will be reflected after restarting this application.");
    // Masked so only the button set and icon are compared.
    EXPECT_EQ(shown[0].type & (MB_TYPEMASK | MB_ICONMASK), MB_OK | MB_ICONEXCLAMATION);
}

TEST_F(PreferencesTest, ChoicesSetByHandOutsideTheListsShowClampedAndOkAloneChangesNothingTheUserSees)
{
    struct Case
    {
        int knobMode, theme;
        int shownKnobMode, shownTheme;
    };
    // Three entries per list clamp to 0..2: 9 and 7 show 2, -1 and -5 show 0, 3 and 0x7FFFFFFF
    // show 2.
    const Case cases[] = {{9, 7, 2, 2}, {-1, -5, 0, 0}, {3, 0x7FFFFFFF, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.knobMode) + " " + std::to_string(c.theme));
        settings.knobMode = c.knobMode;
        settings.backgroundColour = c.theme;
        knobModes.clear();
        // Queued so a notice could not block; none is expected.
        QueueMessageBoxAnswers({IDOK});  // a notice, should one come, is answered and recorded
        const int result = Run([&](HWND dialog) {
            EXPECT_EQ(ComboSelection(dialog, PreferencesDialog::kIdKnobMode), c.shownKnobMode);
            EXPECT_EQ(ComboSelection(dialog, PreferencesDialog::kIdBackgroundColour), c.shownTheme);
            Command(dialog, PreferencesDialog::kIdOk);
        });
        EXPECT_EQ(result, 1);
        // OK stores the clamped value shown; the theme is compared with that shown value, so 7
        // becoming 2 brings no notice.
        EXPECT_EQ(settings.knobMode, c.shownKnobMode);
        EXPECT_EQ(knobModes, std::vector<int>{c.shownKnobMode});
        EXPECT_EQ(settings.backgroundColour, c.shownTheme);
        EXPECT_TRUE(TakeShownMessageBoxes().empty()) << "the theme in effect was kept: no restart notice";
    }
}

TEST_F(PreferencesTest, OkReopensThePortsThroughTheMidiManagerAndCancelDoesNot)
{
    DeviceSimulator device;
    FakeMidiHost host;
    // The host gives the port names the manager opens; the log below shows them.
    host.portSettings = {false, "VQ-700Z In", "VQ-700Z Out"};
    CHfcMidi midi;
    ASSERT_TRUE(midi.Create("test"));
    CMidiManager manager(&midi, &host);
    ASSERT_TRUE(manager.Create());

    QueueDialogScript([&](HWND dialog) { Command(dialog, PreferencesDialog::kIdCancel); });
    // Cancel returns false, opens no port and leaves the host's log empty.
    EXPECT_FALSE(RunPreferences(owner, settings, manager, nullptr));
    EXPECT_FALSE(manager.IsReady());
    EXPECT_TRUE(host.log.empty());

    QueueDialogScript([&](HWND dialog) { Command(dialog, PreferencesDialog::kIdOk); });
    // OK opens input then output by name, each logged.
    EXPECT_TRUE(RunPreferences(owner, settings, manager, nullptr));
    EXPECT_TRUE(manager.IsReady()) << "both ports opened by their saved names";
    const std::vector<std::string> opened = {"MIDI input port:  VQ-700Z In", "MIDI output port:  VQ-700Z Out"};
    EXPECT_EQ(host.log, opened);
    EXPECT_TRUE(midi.Destroy());
}

}  // namespace
