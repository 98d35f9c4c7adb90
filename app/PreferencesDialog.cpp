/*
 * Runs the modal preferences dialog that edits the shared AppSettings. OnInitDialog fills the MIDI
 * port lists, the knob mode list, the theme list and two check boxes from the settings. OnCommand
 * handles the auto-scan box, OK and Cancel, and only OK reaches Apply, which writes the choices
 * back. The port choice lists stay in m_inChoices and m_outChoices from opening to Apply, so the
 * index read back from each combo box maps onto the same entries it was filled from.
 * RunPreferences wraps the dialog and reopens the MIDI ports only when it ends with 1.
 */
#include "app/PreferencesDialog.h"

#include "app/MessageBoxes.h"
#include "framework/services/HfcMidi.h"
#include "model/LocalizedText.h"
#include "model/MidiManager.h"

#include <platform/midi.h>

#include <algorithm>

namespace {

constexpr const char* kKnobModes[] = {"Circular", "Relative Circular", "Linear"};
constexpr const char* kThemes[] = {"Red", "Black", "White"};
// The highest index of both kKnobModes and kThemes, which have three entries each; stored values
// are clamped into 0..2 both on the way in and on the way out.
constexpr int kLastChoice = 2;
constexpr int kPreferencesWarningStyle = 0x82;

// Turns a device-name getter that fills a buffer into one that fills a std::string; on failure it
// returns false and leaves name as it was.
template <bool (*GetName)(int, char*, int)>
bool ReadPortName(int port, std::string& name)
{
    char text[kMaxPortNameLength + 1] = {};
    if (!GetName(port, text, sizeof text))
        return false;
    name = text;
    return true;
}

}  // namespace

CPreferencesDialog::CPreferencesDialog(AppSettings& settings, KnobModeSink applyKnobMode)
    : m_settings(settings), m_applyKnobMode(std::move(applyKnobMode))
{}

void CPreferencesDialog::OnInitDialog(LPARAM /*parameter*/)
{
    // Port counts come from the platform's device counts. Each choice list is kept in a member so
    // that Apply can turn the combo selection back into a name.
    m_inChoices = ListMidiPortChoices("Not use MIDI IN device", static_cast<int>(midiInGetNumDevs()),
                                      ReadPortName<&CHfcMidi::GetMidiInDeviceName>, m_settings.midiInDevice);
    FillPortList(kIdMidiIn, m_inChoices);
    m_outChoices = ListMidiPortChoices("Not use MIDI OUT device", static_cast<int>(midiOutGetNumDevs()),
                                       ReadPortName<&CHfcMidi::GetMidiOutDeviceName>, m_settings.midiOutDevice);
    FillPortList(kIdMidiOut, m_outChoices);

    ResetComboBox(kIdKnobMode);
    for (const char* mode : kKnobModes)
        AddComboBoxText(kIdKnobMode, mode);
    // A value set by hand outside the choices shows as the one in effect.
    SetComboBoxSelection(kIdKnobMode, std::clamp(m_settings.knobMode, 0, kLastChoice));

    SetChecked(kIdAutoScan, m_settings.midiDeviceAutoScan);
    SetChecked(kIdReceiveOnStartup, m_settings.receiveOnStartup);

    ResetComboBox(kIdBackgroundColour);
    for (const char* theme : kThemes)
        AddComboBoxText(kIdBackgroundColour, theme);
    // Kept so Apply can tell whether the theme changed; a stored 5 opens as 2, "White".
    m_openingTheme = std::clamp(m_settings.backgroundColour, 0, kLastChoice);
    SetComboBoxSelection(kIdBackgroundColour, m_openingTheme);

    // Runs after the auto-scan box is set, so the port lists open enabled or disabled to match it.
    EnablePortLists();
    SetItemFocus(kIdMidiIn);
}

void CPreferencesDialog::OnCommand(int id, int /*notification*/, LPARAM /*parameter*/)
{
    // Each action answers to both its item ID and a command ID; any other id is ignored.
    if (id == kIdAutoScan || id == kCommandAutoScan) {
        EnablePortLists();
    } else if (id == kIdOk || id == kCommandOk) {
        Apply();
        // The 1 is what RunPreferences tests before it reopens the ports; Cancel's -1 leaves the
        // settings untouched.
        EndDialog(1);
    } else if (id == kIdCancel || id == kCommandCancel) {
        EndDialog(-1);
    }
}

void CPreferencesDialog::FillPortList(int id, const MidiPortChoices& choices)
{
    ResetComboBox(id);
    for (const std::string& entry : choices.entries)
        AddComboBoxText(id, entry);
    SetComboBoxSelection(id, choices.selection);
}

// The ports are chosen by hand only while the scan does not choose them.
void CPreferencesDialog::EnablePortLists()
{
    const bool byHand = !IsChecked(kIdAutoScan);
    EnableItem(kIdMidiIn, byHand);
    EnableItem(kIdMidiOut, byHand);
}

void CPreferencesDialog::Apply()
{
    // The name in effect is passed along with the selection and the list it indexes.
    m_settings.midiInDevice = ChosenMidiPortName(m_inChoices, GetComboBoxSelection(kIdMidiIn), m_settings.midiInDevice);
    m_settings.midiOutDevice =
        ChosenMidiPortName(m_outChoices, GetComboBoxSelection(kIdMidiOut), m_settings.midiOutDevice);
    // Clamped again, so whatever index the box returns, the stored mode stays within 0..2.
    m_settings.knobMode = std::clamp(GetComboBoxSelection(kIdKnobMode), 0, kLastChoice);
    // The callback is optional; when it is empty the mode is only stored.
    if (m_applyKnobMode)
        m_applyKnobMode(m_settings.knobMode);
    m_settings.midiDeviceAutoScan = IsChecked(kIdAutoScan);
    m_settings.receiveOnStartup = IsChecked(kIdReceiveOnStartup);
    m_settings.backgroundColour = std::clamp(GetComboBoxSelection(kIdBackgroundColour), 0, kLastChoice);
    // The message shows only when the theme differs from the one the dialog opened with, and by
    // then every setting has been written.
    if (m_settings.backgroundColour != m_openingTheme)
        ShowAppMessageBox(kPreferencesWarningStyle, LocalizedText("BackgroundColourTitle"),
                          LocalizedText("BackgroundColourMessage"));
}

bool RunPreferences(HWND owner, AppSettings& settings, CMidiManager& midiManager,
                    CPreferencesDialog::KnobModeSink applyKnobMode)
{
    CPreferencesDialog dialog(settings, std::move(applyKnobMode));
    if (dialog.DoModal(owner, 0) != 1)
        return false;
    // Both ports are closed before OpenPorts, so the ports reopen under the new settings.
    midiManager.CloseInPort();
    midiManager.CloseOutPort();
    midiManager.OpenPorts();
    return true;
}
