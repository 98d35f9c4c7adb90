/*
 * Runs the program bank list page of a library window. It builds its buttons, switches and text
 * fields from a fixed layout and keeps one flags word per program and per favourite, marking
 * selection, highlight and a pending redraw, so only rows carrying the redraw bit are repainted.
 * View settings (list mode, info-column mask, highlight mode) are read from the library's view
 * words in OnCreate and written back there and into the app settings when they change.
 * Window-manager messages mark rows for redraw, or close and move edit windows. A timer tick
 * advances the drag handler and repaints controls under the drawing semaphore.
 */
#include "editor/ProgramListLayer.h"

#include "app/AppSettings.h"
#include "app/EditorShell.h"
#include "app/EditorShellServices.h"
#include "app/LastTransmittedProgram.h"
#include "app/MMTimer.h"
#include "app/SemaphoreHold.h"
#include "app/SkinTable.h"
#include "editor/LibraryShell.h"
#include "editor/LibraryWindow.h"
#include "editor/ProgramListDragHandler.h"
#include "editor/ProgramListInfo.h"
#include "editor/layout/Layouts.h"
#include "framework/services/EfSemaphore.h"
#include "framework/services/ServiceSlots.h"
#include "framework/ui/HfcBmp.h"
#include "framework/ui/HfcCtrlButtons.h"
#include "framework/ui/HfcCtrlCharStaticText.h"
#include "model/MidiManager.h"
#include "model/WindowEvents.h"

#include <algorithm>
#include <cstring>

using editor_shell::DrawingSemaphore;

namespace {

// Passed to WriteProgram as the destination instead of a bank slot number.
constexpr int kCurrentProgram = -1;

// Built on the first call and then shared by every layer, as a function-local static.
const layout::Window& Page()
{
    static const layout::Window page = layout::ProgramListLayout();
    return page;
}

// Null when there is no editor shell; callers then skip their settings writes.
AppSettings* Settings()
{
    CEditorShell* shell = GetEditorShell();
    return shell != nullptr ? &shell->GetMutableSettings() : nullptr;
}

// The framework words of a strip control of the layout over the page.
void StripWords(const layout::Control& control, CHfcBmp* background, int states, HfcWord (&words)[kHfcStripWords])
{
    words[kHfcStripX] = control.x;
    words[kHfcStripY] = control.y;
    words[kHfcStripBitmap] = HfcBitmapWord(GetBitmap(control.skin));
    words[kHfcStripBack] = HfcBitmapWord(background);
    words[kHfcStripBackX] = control.x;
    words[kHfcStripBackY] = control.y;
    // The callers pass 1 state for buttons and 2 for switches.
    words[kHfcStripStates] = states;
}

// The changes of data that show in a row: (p2, p3) of event 14.
bool ShowsInRow(LONG_PTR p2, LONG_PTR p3)
{
    // Any other pair is ignored by the kEventDataModified handling, so the row keeps its current
    // picture.
    return (p2 == 0x60 && p3 == 1) || (p2 == 0 && p3 == 25) || (p2 == 0x40 && p3 == 0);
}

bool IsProgram(LONG_PTR program)
{
    // Takes LONG_PTR so that message parameters can be checked before they are narrowed to int.
    return program >= 0 && program < kProgramBankSize;
}

}  // namespace

// Mode 0 geometry applies until OnCreate restores the stored list mode.
CProgramListLayer::CProgramListLayer() : m_geometry(program_list::GeometryOf(0))
{
    SetDataKind(kProgramBankData);
}

CProgramListLayer::~CProgramListLayer()
{
    // The controls and the drag go with this object, so the page goes first.
    if (IsCreated())
        Destroy();
}

bool CProgramListLayer::Create(int x, int y, int width, int height, CHfcWindow* window)
{
    // The themed background is the back bitmap of every control that MakeControls builds, so it
    // must be loaded before the base Create.
    m_background = GetBitmap(ThemedBitmapName(Page().background, GetColourTheme()).c_str());
    m_darkFont = GetBitmap("LcdChar");
    return CBaseLayer::Create(x, y, width, height, window);
}

bool CProgramListLayer::OnCreate()
{
    m_library = GetDocumentList();
    // Fails if there is no document list or bank, or if any control cannot be made.
    if (m_library == nullptr || GetBank() == nullptr || !MakeControls())
        return false;
    // Nothing of this marks the window modified.
    m_initialised = false;
    // Any stored value other than 1 falls back to mode 0.
    const int storedMode = m_library->GetViewWord(kViewListMode) == 1 ? 1 : 0;
    m_infoMask = static_cast<std::uint32_t>(m_library->GetViewWord(storedMode == 0 ? kViewMaskMode0 : kViewMaskMode1));
    SetListMode(storedMode);
    m_highlightMode = m_library->GetViewWord(kViewHighlightMode);
    // The selection starts as program 0 alone.
    ClearSelection();
    m_programFlags[0] |= kSelected | kNeedsRedraw;
    UpdateHeaderFields();
    ClearFavouriteSelection();
    m_favouriteFlags[0] |= kSelected | kNeedsRedraw;
    // Must come after the selection is set, since the highlight key is taken from the selected
    // programs.
    UpdateHighlight();
    // The auto-dump switch mirrors the app setting; without a shell it keeps its initial value.
    if (const AppSettings* settings = Settings())
        m_autoDumpSwitch->SetValue(settings->autoDumpEnabled ? 1 : 0, false);
    RedrawAll();
    // From here on, MarkModified really marks the window.
    m_initialised = true;
    return true;
}

// Makes one control per layout entry: buttons with 1 state, switches with 2, and anything else as
// static text. Each control is registered with the layer hidden, then passed to the member picked
// by its id; an unlisted id goes to m_categoryField. Returns false if any Create fails, or if a
// switch or text field is missing afterwards; the three buttons may be absent.
bool CProgramListLayer::MakeControls()
{
    for (const layout::Control& control : Page().controls) {
        std::unique_ptr<CHfcControl> made;
        HfcWord strip[kHfcStripWords] = {};
        switch (control.kind) {
        case layout::Kind::Button: {
            StripWords(control, m_background, 1, strip);
            auto button = std::make_unique<CHfcCtrlButton>();
            if (!button->Create(strip, static_cast<std::uint32_t>(control.id), 0))
                return false;
            made = std::move(button);
            break;
        }
        case layout::Kind::Switch: {
            StripWords(control, m_background, 2, strip);
            auto toggle = std::make_unique<CHfcCtrlOldSwitch>();
            if (!toggle->Create(strip, static_cast<std::uint32_t>(control.id), 0))
                return false;
            made = std::move(toggle);
            break;
        }
        default: {
            CHfcBmp* font = GetBitmap(control.skin);
            // The fallback width of 1 avoids a division by zero. With an 8-pixel font and w = 96,
            // the field has 12 cells.
            const int cellWidth = font != nullptr ? font->GetWidth() : 1;
            const HfcWord words[kHfcStaticTextWords] = {
                control.x, control.y, 0, 0, HfcBitmapWord(font),   HfcBitmapWord(m_background), control.x,
                control.y, 0,         0, 1, control.w / cellWidth,
            };
            auto text = std::make_unique<CHfcCtrlCharStaticText>();
            if (!text->Create(words, static_cast<std::uint32_t>(control.id), 0))
                return false;
            made = std::move(text);
            break;
        }
        }
        made->SetOwner(this);
        AddControl(made.get(), false);
        made->Show(false);
        switch (control.id) {
        case kViewMenuButton: m_viewMenuButton.reset(static_cast<CHfcCtrlButton*>(made.release())); break;
        case kInfoButton: m_infoButton.reset(static_cast<CHfcCtrlButton*>(made.release())); break;
        case kEditButton: m_editButton.reset(static_cast<CHfcCtrlButton*>(made.release())); break;
        case kAutoDumpSwitch: m_autoDumpSwitch.reset(static_cast<CHfcCtrlOldSwitch*>(made.release())); break;
        case kListModeSwitch: m_listModeSwitch.reset(static_cast<CHfcCtrlOldSwitch*>(made.release())); break;
        case kNameField: m_nameField.reset(static_cast<CHfcCtrlCharStaticText*>(made.release())); break;
        default: m_categoryField.reset(static_cast<CHfcCtrlCharStaticText*>(made.release())); break;
        }
    }
    // Later code dereferences these four without checks, relying on this result.
    return m_autoDumpSwitch != nullptr && m_listModeSwitch != nullptr && m_nameField != nullptr &&
           m_categoryField != nullptr;
}

// Controls are unregistered from the layer before being destroyed. The id walk relies on
// GetControl returning null for ids that have no member.
bool CProgramListLayer::OnDestroy()
{
    RemoveAllControls();
    for (int id = kViewMenuButton; id <= kCategoryField; ++id) {
        if (CHfcControl* control = GetControl(id))
            control->Destroy();
    }
    // The drag handler is released before base teardown.
    m_drag.reset();
    return CBaseLayer::OnDestroy();
}

// Null for unknown ids or for controls that were never made.
CHfcControl* CProgramListLayer::GetControl(int id) const
{
    switch (id) {
    case kViewMenuButton: return m_viewMenuButton.get();
    case kInfoButton: return m_infoButton.get();
    case kEditButton: return m_editButton.get();
    case kAutoDumpSwitch: return m_autoDumpSwitch.get();
    case kListModeSwitch: return m_listModeSwitch.get();
    case kNameField: return m_nameField.get();
    case kCategoryField: return m_categoryField.get();
    default: return nullptr;
    }
}

// Takes ownership and destroys any earlier handler.
void CProgramListLayer::SetDragHandler(std::unique_ptr<CProgramListDragHandler> handler)
{
    m_drag = std::move(handler);
}

ProgramBank* CProgramListLayer::GetBank() const
{
    LibraryDataItem* container = GetContainer();
    return container != nullptr ? container->bank.get() : nullptr;
}

// Null when the owning window is not a CLibraryWindow.
CLibraryWindow* CProgramListLayer::GetLibraryWindow() const
{
    return dynamic_cast<CLibraryWindow*>(GetWindow());
}

// While a progress operation runs, the popup menu and the info dialog refuse to open.
bool CProgramListLayer::IsBusy()
{
    return library_shell::IsProgressBusy();
}

// Ignored during OnCreate, so restoring the view does not mark the document modified.
void CProgramListLayer::MarkModified()
{
    if (m_initialised)
        SetWindowModified();
}

bool CProgramListLayer::IsAutoDumpOn() const
{
    // False until the switch exists.
    return m_autoDumpSwitch != nullptr && m_autoDumpSwitch->GetValue() == 1;
}

void CProgramListLayer::EndPress()
{
    m_pendingClick = kNoClick;
    m_pressIndex = -1;
    m_pressHeld = false;
    m_clickedNew = false;
}

// Dropped silently when there is no document list.
void CProgramListLayer::StoreViewWord(int word, std::int32_t value)
{
    if (m_library != nullptr)
        m_library->SetViewWord(word, value);
}

// Saves the mask to the view word of the current mode and to settings, both the mode-specific
// field and the general programListShowInfo.
void CProgramListLayer::StoreInfoMask()
{
    const auto mask = static_cast<int>(m_infoMask);
    StoreViewWord(m_listMode == 1 ? kViewMaskMode1 : kViewMaskMode0, mask);
    if (AppSettings* settings = Settings()) {
        (m_listMode == 1 ? settings->programListShowInfo4Lines : settings->programListShowInfo2Lines) = mask;
        settings->programListShowInfo = mask;
    }
}

// Any mode but 1 becomes 0. The info mask is reloaded for the new mode. The page is recomputed so
// that the first selected program stays visible.
void CProgramListLayer::SetListMode(int mode)
{
    m_listMode = mode == 1 ? 1 : 0;
    m_geometry = program_list::GeometryOf(m_listMode);
    if (m_library != nullptr)
        m_infoMask =
            static_cast<std::uint32_t>(m_library->GetViewWord(m_listMode == 1 ? kViewMaskMode1 : kViewMaskMode0));
    // Safe only after MakeControls has succeeded, which guarantees the switch exists.
    m_listModeSwitch->SetValue(m_listMode, true);
    // With no selection FirstSelected is -1, clamped to 0, so the page holding program 0 is shown.
    m_page = program_list::PageOf(m_geometry, std::max(FirstSelected(), 0));
    StoreViewWord(kViewListMode, m_listMode);
    if (AppSettings* settings = Settings())
        settings->programListMode = m_listMode;
    RedrawAll();
}

void CProgramListLayer::ToggleInfoColumn(int column)
{
    // program_list decides the new mask from the column and the mode; the result is stored, then
    // everything is redrawn.
    m_infoMask = program_list::ToggleInfoColumn(m_infoMask, column, m_listMode);
    StoreInfoMask();
    RedrawAll();
}

void CProgramListLayer::SetHighlightMode(int mode)
{
    m_highlightMode = mode;
    StoreViewWord(kViewHighlightMode, mode);
    UpdateHighlight();
    DrawRows();
}

void CProgramListLayer::SetPage(int page)
{
    // Pages outside 0..PageCount-1 are ignored.
    if (page < 0 || page >= program_list::PageCount(m_geometry))
        return;
    m_page = page;
    DrawPageTabs(true);
    // Every visible row changes with the page, so every program is flagged.
    for (std::uint32_t& flags : m_programFlags)
        flags |= kNeedsRedraw;
    DrawRows();
}

// Index of the lowest selected program, or -1 when nothing is selected.
int CProgramListLayer::FirstSelected() const
{
    const auto found = std::find_if(m_programFlags.begin(), m_programFlags.end(),
                                    [](std::uint32_t flags) { return (flags & kSelected) != 0; });
    return found != m_programFlags.end() ? static_cast<int>(found - m_programFlags.begin()) : -1;
}

int CProgramListLayer::SelectedCount() const
{
    return static_cast<int>(std::count_if(m_programFlags.begin(), m_programFlags.end(),
                                          [](std::uint32_t flags) { return (flags & kSelected) != 0; }));
}

// Returned in ascending program order.
std::vector<int> CProgramListLayer::SelectedPrograms() const
{
    std::vector<int> selected;
    for (int program = 0; program < kProgramBankSize; ++program) {
        if ((m_programFlags[static_cast<std::size_t>(program)] & kSelected) != 0)
            selected.push_back(program);
    }
    return selected;
}

void CProgramListLayer::ClearSelection()
{
    // Only entries that actually change get kNeedsRedraw, so untouched rows are not repainted.
    for (std::uint32_t& flags : m_programFlags) {
        if ((flags & kSelected) != 0)
            flags = (flags & ~kSelected) | kNeedsRedraw;
    }
}

void CProgramListLayer::ClearFavouriteSelection()
{
    for (std::uint32_t& flags : m_favouriteFlags) {
        if ((flags & kSelected) != 0)
            flags = (flags & ~kSelected) | kNeedsRedraw;
    }
}

void CProgramListLayer::SelectProgram(int program)
{
    // An invalid number leaves the current selection untouched.
    if (!IsProgram(program))
        return;
    ClearSelection();
    m_programFlags[static_cast<std::size_t>(program)] |= kSelected | kNeedsRedraw;
    RefreshSelection();
}

void CProgramListLayer::RefreshSelection()
{
    UpdateHeaderFields();
    UpdateHighlight();
    DrawRows();
}

// Narrows the selection to its first program, or to program 0 when none is selected, and returns
// that program.
int CProgramListLayer::ReselectFirst()
{
    const int first = std::max(FirstSelected(), 0);
    SelectProgram(first);
    return first;
}

// Adds to the selection without clearing it. Both ends must be valid program numbers. From 7 to 3
// covers 3 through 7. With highlighting on, only highlighted programs join.
void CProgramListLayer::SelectRange(int from, int to)
{
    const auto [low, high] = std::minmax(from, to);
    for (int program = low; program <= high; ++program) {
        std::uint32_t& flags = m_programFlags[static_cast<std::size_t>(program)];
        if (m_highlightMode == kHighlightOff || (flags & kHighlighted) != 0)
            flags |= kSelected | kNeedsRedraw;
    }
}

void CProgramListLayer::UpdateHighlight()
{
    // Turning highlighting off clears every highlight bit and redraws just those rows.
    if (m_highlightMode == kHighlightOff) {
        for (std::uint32_t& flags : m_programFlags) {
            if ((flags & kHighlighted) != 0)
                flags = (flags & ~kHighlighted) | kNeedsRedraw;
        }
        return;
    }
    const ProgramBank* bank = GetBank();
    const std::vector<int> selected = SelectedPrograms();
    // Without a bank or a selection, the highlight bits stay as they are.
    if (bank == nullptr || selected.empty())
        return;
    const auto keyOf = [&](int program) {
        const CProgram& record = (*bank)[static_cast<std::size_t>(program)];
        switch (m_highlightMode) {
        // The key is the bits of data byte 8 from bit 6 up.
        case kHighlightAssign: return std::string(1, static_cast<char>(record.GetData()[8] >> 6));
        case kHighlightProgrammer:
            // The name is bounded by its field size, so it need not be terminated.
            return std::string(record.GetRegion().programmerName,
                               strnlen(record.GetRegion().programmerName, sizeof record.GetRegion().programmerName));
        // Other modes give every program the same empty key, so all of them match.
        default: return std::string();
        }
    };
    // The first selected program's key decides which programs are highlighted.
    const std::string key = keyOf(selected.front());
    // A selection of one kind keeps the highlight it has.
    if (std::any_of(selected.begin() + 1, selected.end(), [&](int program) { return keyOf(program) == key; }))
        return;
    for (int program = 0; program < kProgramBankSize; ++program) {
        std::uint32_t& flags = m_programFlags[static_cast<std::size_t>(program)];
        const bool matches = keyOf(program) == key;
        if (matches && (flags & kHighlighted) == 0)
            flags |= kHighlighted | kNeedsRedraw;
        else if (!matches && (flags & kHighlighted) != 0)
            flags = (flags & ~kHighlighted) | kNeedsRedraw;
    }
}

// Needs a ready MIDI manager, a bank and a valid program. It selects the program, records it as
// the last transmitted one, and writes it to the device's current program rather than to a stored
// slot. Returns false on any missing piece, otherwise WriteProgram's result.
bool CProgramListLayer::SendSelectedProgramToDevice(int program)
{
    CMidiManager* midi = library_shell::MidiManager();
    ProgramBank* bank = GetBank();
    if (midi == nullptr || !midi->IsReady() || bank == nullptr || !IsProgram(program))
        return false;
    SelectProgram(program);
    CProgram& record = (*bank)[static_cast<std::size_t>(program)];
    StoreLastTransmittedProgram(&record, GetDocumentId(), program);
    return midi->WriteProgram(record, kCurrentProgram, true);
}

void CProgramListLayer::CloseEditWindow(int program)
{
    CLibraryWindow* window = GetLibraryWindow();
    CBaseWindow* edit = window != nullptr ? window->GetProgramEditWindow(program) : nullptr;
    if (edit == nullptr)
        return;
    // Dependent windows are closed before the edit window itself.
    edit->CloseDependentWindows();
    // A window that refuses stays, still showing this bank's program.
    if (edit->CloseWindow(false))
        window->SetProgramEditWindow(program, nullptr);
}

void CProgramListLayer::CloseAllEditWindows()
{
    for (int program = 0; program < kProgramBankSize; ++program)
        CloseEditWindow(program);
}

void CProgramListLayer::OnTimerTick()
{
    // The drag advances by the fixed timer interval on every tick.
    if (m_drag != nullptr)
        m_drag->OnTick(CMMTimer::kIntervalMs);
    CSemaphoreHold hold(DrawingSemaphore());
    // A full-repaint request is consumed by exactly one tick.
    const bool repaint = m_fullRepaint;
    m_fullRepaint = false;
    RedrawAllControls(repaint);
}

void CProgramListLayer::NotifyProgramChanged(int flag, int program, int /*unused*/)
{
    // Only flag 0 for a valid program on the shown page is handled, since other rows are not
    // visible.
    if (flag != 0 || !IsProgram(program) || program_list::PageOf(m_geometry, program) != m_page)
        return;
    m_programFlags[static_cast<std::size_t>(program)] |= kNeedsRedraw;
    UpdateHighlight();
    DrawRows();
}

void CProgramListLayer::TakeFocus()
{
    TakeKeyFocus();
    RedrawAll();
}

void CProgramListLayer::OnWindowManagerMessage(CWindowManager* /*manager*/, int event, LONG_PTR p1, LONG_PTR p2,
                                               LONG_PTR p3, LONG_PTR p4, CWindowManagerListener* sender)
{
    switch (event) {
    case kEventProgramDataChanged:
        // Data changes are handled only when p3 names this document and the message did not come
        // from this layer.
        if (p3 != GetDocumentId() || sender == this)
            break;
        [[fallthrough]];
    case kEventProgramReplaced:
    case kEventNameChanged:
        if (IsProgram(p1)) {
            m_programFlags[static_cast<std::size_t>(p1)] |= kNeedsRedraw;
            RefreshSelection();
        }
        break;
    case kEventDataModified:
        if (IsProgram(p1) && ShowsInRow(p2, p3)) {
            m_programFlags[static_cast<std::size_t>(p1)] |= kNeedsRedraw;
            // Only this one row is drawn; the header and highlight are left as they are.
            DrawRow(static_cast<int>(p1), false);
        }
        break;
    case kEventListRefill:
    case kEventLibraryReplaced:
        if (p1 != GetDocumentId())
            break;
        // Edit windows are closed because their programs have just been replaced.
        CloseAllEditWindows();
        for (std::uint32_t& flags : m_programFlags)
            flags |= kNeedsRedraw;
        RefreshSelection();
        RedrawFavourites();
        // Shown now, not at the next tick: a transfer's closing box may come next.
        if (GetOwner() != nullptr)
            GetOwner()->FlushDirtyRects();
        break;
    case kEventGlobalChanged:
        if (p1 == GetDocumentId())
            RedrawFavourites();
        break;
    case kEventProgramSwitch:
        // A switch with p2 == 1 between two distinct valid programs: the edit window at p4 is
        // closed, and the one at p3 takes its place.
        if (p1 == GetDocumentId() && p2 == 1 && IsProgram(p3) && IsProgram(p4) && p3 != p4) {
            CLibraryWindow* window = GetLibraryWindow();
            if (window == nullptr)
                break;
            CloseEditWindow(static_cast<int>(p4));
            window->MoveProgramEditWindow(static_cast<int>(p3), static_cast<int>(p4));
        }
        break;
    case kEventPartDropped:
        // Only the layer's own drop sends program p3 to the device.
        if (sender == this)
            SendSelectedProgramToDevice(static_cast<int>(p3));
        break;
    case kEventListRefresh:
        // Refreshes every row regardless of document.
        for (std::uint32_t& flags : m_programFlags)
            flags |= kNeedsRedraw;
        DrawRows();
        UpdateHeaderFields();
        break;
    default: break;
    }
}
