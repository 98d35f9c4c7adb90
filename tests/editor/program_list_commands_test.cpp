// The program page's commands: each works on the lowest selected program
// where it takes one, the clipboard carries the number and the region and
// refuses blocks of another size, Cut asks nothing, Revert broadcasts two
// events per program and sends only a single program, transfers of
// selected programs stop at the first failure and keep what arrived, and
// the export, the information dialog, the menus and the edit window.
#include "program_list_fixture.h"

#include "app/ProgramInfoDialog.h"
#include "editor/EditWindows.h"
#include "editor/ProgramClipboardRecord.h"
#include "framework/services/HfcClipboard.h"
#include "framework/services/ServiceSlots.h"
#include "framework/ui/HfcControl.h"
#include "model/Q3917ProgramAccessor.h"
#include "model/SysExProtocol.h"
#include "model/WindowEvents.h"
#include "support/FileSizeLimit.h"

#include <platform/dialogs.h>
#include <platform/input.h>
#include <platform/testing.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace program_list_test {
namespace {

using platform::testing::QueueMessageBoxAnswers;
using platform::testing::TakeShownMessageBoxes;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The Win32 IDOK and IDCANCEL button ids, queued as message box answers.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;

std::optional<ProgramClipboardRecord> ClipboardRecord()
{
    // The same format name PutOnClipboard writes, so both helpers reach the same clipboard slot.
    const UINT format = CHfcClipboard::RegisterFormat("q47300DragProgram");
    EXPECT_TRUE(CHfcClipboard::Open(nullptr));
    std::uint8_t bytes[sizeof(ProgramClipboardRecord)] = {};
    // Data is read only when its size equals the record size exactly; any other size gives
    // std::nullopt.
    const bool read = CHfcClipboard::GetDataSize(format) == static_cast<int>(sizeof bytes) &&
                      CHfcClipboard::GetData(format, bytes, sizeof bytes);
    // The clipboard is closed before parsing, on both the read and the unread path.
    CHfcClipboard::Close();
    return read ? ReadProgramClipboardRecord(bytes, sizeof bytes) : std::nullopt;
}

void PutOnClipboard(const void* bytes, int size)
{
    ASSERT_TRUE(CHfcClipboard::Open(nullptr));
    // size is taken as given, so tests can put blocks that are too long or too short.
    ASSERT_TRUE(CHfcClipboard::SetData(CHfcClipboard::RegisterFormat("q47300DragProgram"), bytes, size));
    CHfcClipboard::Close();
}

// The name the initial program has, as the image holds it.
std::string InitialName()
{
    CProgram fresh;
    fresh.Initialize();
    // The first eight bytes of a freshly initialised program, compared with Name() after Cut,
    // Initialize and Revert.
    return std::string(reinterpret_cast<const char*>(fresh.GetData()), 8);
}

std::vector<std::uint8_t> DumpRequest(int program)
{
    // One program's request message, used to check that none was sent for a program after a
    // failure.
    return BuildSysExMessage(ProgramDumpRequest, 0, program);
}

TEST_F(ProgramListTest, CopyTakesTheLowestSelectedProgramWithItsNumberAndRegion)
{
    SetProgramRecordName(Program(3), "THREE");
    Click(3);
    // Programs 3 and 8 are selected; Copy must reduce the selection to 3 and put number 3 with its
    // region.
    Click(8, kCtrl);
    list->Copy();
    EXPECT_THAT(Selected(), ElementsAre(3)) << "only the lowest stays selected";
    const auto record = ClipboardRecord();
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->number, 3u);
    EXPECT_TRUE(record->region == Program(3).GetRegion());
}

TEST_F(ProgramListTest, PasteWritesOnlyTheRegionAndLeavesTheSavedCopyAndClipboard)
{
    SetProgramRecordName(Program(3), "THREE");
    // Byte 40 is changed so the region differs from program 7's beyond the name.
    Program(3).GetRegion().image[40] = 0x21;
    Click(3);
    list->Copy();
    // Program 7's saved copy and program 8's region are kept to prove Paste writes only the lowest
    // selected region.
    const ProgramRegion savedSeven = Program(7).GetSavedCopy();
    const ProgramRegion eight = Program(8).GetRegion();

    Click(7);
    Click(8, kCtrl);
    list->Paste();
    EXPECT_THAT(Selected(), ElementsAre(7));
    EXPECT_TRUE(Program(7).GetRegion() == Program(3).GetRegion()) << "the number on the clipboard is not read";
    EXPECT_TRUE(Program(7).GetSavedCopy() == savedSeven) << "so that Revert still brings back program 7";
    EXPECT_TRUE(Program(8).GetRegion() == eight);
    EXPECT_EQ(ClipboardRecord()->number, 3u) << "the clipboard as it was";
    EXPECT_TRUE(window->IsModified());
    // Program 7 shows as "008", its one-based number in three digits, followed by the pasted name.
    EXPECT_EQ(FieldText(list->GetNameField()), "008:THREE");
}

TEST_F(ProgramListTest, PasteRefusesABlockOfAnotherSize)
{
    const ProgramRegion before = Program(0).GetRegion();
    // Made from the bank's program 0 and renamed "FOREIGN!", so any paste would show in the name.
    ProgramClipboardRecord record = MakeProgramClipboardRecord(*window->GetLibraryData()->GetProgramBank(), 0);
    std::memcpy(record.region.name, "FOREIGN!", 8);
    std::vector<std::uint8_t> longer(sizeof record + 16, 0);
    std::memcpy(longer.data(), &record, sizeof record);
    // A block 16 bytes longer and one 4 bytes shorter than the record are both refused, leaving
    // program 0 and the modified flag unchanged.
    for (int size : {static_cast<int>(longer.size()), static_cast<int>(sizeof record) - 4}) {
        PutOnClipboard(longer.data(), size);
        list->Paste();
        EXPECT_TRUE(Program(0).GetRegion() == before) << size << " bytes";
    }
    EXPECT_FALSE(window->IsModified());

    // The right size with unterminated texts pastes, and the texts end in their fields.
    std::memset(record.region.programmerName, 'P', sizeof record.region.programmerName);
    PutOnClipboard(&record, sizeof record);
    list->Paste();
    EXPECT_EQ(std::string(Program(0).GetRegion().programmerName), std::string(24, 'P'));
    EXPECT_EQ(std::string(Program(0).GetRegion().name), "FOREIGN!");
}

TEST_F(ProgramListTest, CutCopiesAndInitialisesWithoutAQuestionWhileInitializeAsks)
{
    SetProgramRecordName(Program(4), "FOUR");
    Click(4);
    Click(6, kCtrl);
    // Program 4, the lowest of 4 and 6, goes to the clipboard and is reset without any box.
    list->Cut();
    EXPECT_TRUE(TakeShownMessageBoxes().empty()) << "no question";
    EXPECT_EQ(ClipboardRecord()->number, 4u);
    EXPECT_EQ(std::string(ClipboardRecord()->region.name), "FOUR");
    EXPECT_EQ(Name(4), InitialName());
    EXPECT_TRUE(window->IsModified());

    SetProgramRecordName(Program(9), "NINE");
    list->SelectProgram(9);
    // Cancelling the question leaves program 9 with its padded name "NINE    ".
    QueueMessageBoxAnswers({kIdCancel});
    list->Initialize(1);
    auto boxes = TakeShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Initialize Program");
    EXPECT_EQ(boxes[0].text, "The program will initialize. Are you sure?");
    EXPECT_EQ(Name(9), "NINE    ") << "cancelled";
    QueueMessageBoxAnswers({kIdOk});
    // The menu's Initialize asks the same way; answered OK, it resets the selected program 9.
    window->OnEditInitialize();
    EXPECT_EQ(Name(9), InitialName());
}

TEST_F(ProgramListTest, RevertBroadcastsTwoEventsPerProgramAndSendsOnlyASingleProgram)
{
    shell->Connect();
    for (int program : {2, 3})
        SetProgramRecordName(Program(program), "CHANGED");
    Click(2);
    Click(3, 1);
    // The message count before the revert; an unchanged count afterwards shows nothing was sent
    // for two programs.
    const std::size_t heard = shell->device->Received().size();
    recorder.posts.clear();
    QueueMessageBoxAnswers({kIdOk});
    list->RestoreProgram();
    EXPECT_EQ(Name(2), InitialName());
    EXPECT_EQ(Name(3), InitialName());
    Pump();
    std::vector<std::pair<int, LONG_PTR>> events;
    // Only these two events are kept; each carries -1 as p2 and the library's window number as p3.
    for (const auto& post : recorder.posts) {
        if (post.event == kEventProgramDataChanged || post.event == kEventProgramReplaced) {
            events.emplace_back(post.event, post.p1);
            EXPECT_EQ(post.p2, -1);
            EXPECT_EQ(post.p3, window->GetWindowNumber());
        }
    }
    // For each program in ascending order, data changed comes before replaced.
    EXPECT_THAT(events, ElementsAre(std::pair{kEventProgramDataChanged, 2}, std::pair{kEventProgramReplaced, 2},
                                    std::pair{kEventProgramDataChanged, 3}, std::pair{kEventProgramReplaced, 3}));
    EXPECT_EQ(shell->device->Received().size(), heard) << "two programs: nothing sent";

    SetProgramRecordName(Program(3), "CHANGED");
    list->SelectProgram(3);
    QueueMessageBoxAnswers({kIdOk});
    list->RestoreProgram();
    const auto after = shell->device->Received();
    ASSERT_GT(after.size(), heard);
    // With one program selected, the last message is a dump of program 3's 352 bytes, and exactly
    // one message over 300 bytes follows the earlier count.
    EXPECT_EQ(after.back(),
              BuildSysExMessage(CurrentProgramDump, 0, 0, std::span<const std::uint8_t>(Program(3).GetData(), 352)));
    EXPECT_EQ(std::count_if(after.begin() + static_cast<long>(heard), after.end(),
                            [](const auto& message) { return message.size() > 300; }),
              1)
        << "one dump";
}

// Revert acts on the selected programs only; the mark stays while any
// program or the global data still differs and goes with the last change.
TEST_F(ProgramListTest, TheModifiedMarkGoesWhenRevertLeavesNothingChanged)
{
    // The title holds " * " while the library is marked modified.
    const auto marked = [&] { return window->GetWindowTitle().find(" * ") != std::string::npos; };
    CGlobal& global = *window->GetLibraryData()->GetGlobal();
    const std::uint8_t globalByte = global.GetData()[0];
    for (int program : {2, 3})
        SetProgramRecordName(Program(program), "CHANGED");
    // The global data is changed too, so the mark must survive reverting both programs.
    global.GetData()[0] = static_cast<std::uint8_t>(globalByte + 1);
    window->SetModified(true);
    ASSERT_TRUE(marked());

    struct Step
    {
        int program;
        std::function<void()> alsoUndo;
        bool modified;
        bool programThreeChanged;
    };
    // Reverting 2 leaves 3 and the global changed; reverting 3 leaves the global; undoing the
    // global and reverting 3 again clears the mark.
    const Step steps[] = {
        {2, [] {}, true, true},
        {3, [] {}, true, false},
        {3, [&] { global.GetData()[0] = globalByte; }, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.program);
        step.alsoUndo();
        list->SelectProgram(step.program);
        QueueMessageBoxAnswers({kIdOk});
        list->RestoreProgram();
        EXPECT_EQ(window->IsModified(), step.modified);
        EXPECT_EQ(marked(), step.modified) << window->GetWindowTitle();
        EXPECT_EQ(Name(3) != InitialName(), step.programThreeChanged) << "only the selected program goes back";
    }

    // A change after the clean state marks the title again.
    SetProgramRecordName(Program(4), "AGAIN");
    window->SetModified(true);
    EXPECT_TRUE(marked()) << "a later change marks the window again";
}

TEST_F(ProgramListTest, ReceivingSelectedProgramsStopsAtTheFirstFailureAndKeepsWhatArrived)
{
    shell->Connect();
    for (int program : {3, 5, 7}) {
        DeviceSimulator::ProgramImage image = shell->device->Program(program);
        std::copy_n("DEVICE", 6, image.begin());
        // Each device name is "DEVICE", the digit and a space, eight bytes, for example "DEVICE3
        // ".
        image[6] = static_cast<std::uint8_t>('0' + program);
        image[7] = ' ';
        shell->device->SetProgram(program, image);
    }
    // The second program's transfer meets a refusing device.
    SelectThreeFailingDuringTheSecond(DeviceSimulator::Fault::DataErrorReply);
    QueueMessageBoxAnswers({kIdOk});
    // The receive reports failure; program 3 arrived while 5 and 7 keep their initial names.
    EXPECT_FALSE(list->ReceiveSelectedProgram());
    EXPECT_EQ(Name(3), "DEVICE3 ");
    EXPECT_EQ(Name(5), InitialName());
    EXPECT_EQ(Name(7), InitialName());
    const auto heard = shell->device->Received();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), DumpRequest(7)), 0) << "nothing asked after the failure";
    EXPECT_TRUE(window->IsModified()) << "what arrived counts as a change";
    // The selection is left as it was, all three programs.
    EXPECT_THAT(Selected(), ElementsAre(3, 5, 7));
    // Cleared so the fault hook does not carry past this test.
    shell->host.onProgress = nullptr;
}

TEST_F(ProgramListTest, AReceiveOfAllProgramsThatStopsEarlyShowsWhatArrived)
{
    shell->Connect();
    DeviceSimulator::ProgramImage image = shell->device->Program(1);
    std::copy_n("FIRSTONE", 8, image.begin());
    shell->device->SetProgram(1, image);
    shell->host.onProgress = [&](std::int32_t position) {
        // The fault is set when progress reaches position 2, after program 1's image has arrived.
        if (position == 2)
            shell->device->SetFault(DeviceSimulator::Fault::DataErrorReply);
    };
    QueueMessageBoxAnswers({kIdOk});
    EXPECT_FALSE(list->ReceiveAllPrograms());
    EXPECT_EQ(Name(1), "FIRSTONE");
    EXPECT_TRUE(window->IsModified());
    auto boxes = TakeShownMessageBoxes();
    ASSERT_FALSE(boxes.empty());
    // The confirmation is the first box shown.
    EXPECT_EQ(boxes[0].caption, "Receive All Programs");
    EXPECT_EQ(boxes[0].text, "Are you sure to receive all programs?");
    shell->host.onProgress = nullptr;
}

// A receive's closing box comes once the list shows what arrived: when all
// programs came, when the receive of all stopped part way, and when the
// receive of selected programs stopped at the second.
TEST_F(ProgramListTest, AReceivesClosingBoxComesOnceTheListShowsWhatArrived)
{
    struct Case
    {
        const char* what;
        std::function<void()> prepare;
        std::function<bool()> receive;
        bool complete;
    };
    // Only the receive that runs to its end returns true; the other two stop part way.
    const Case cases[] = {
        {"all programs, to their end", [this] { NameOnDevice(1, "ARRIVED1"); },
         [this] { return list->ReceiveAllPrograms(); }, true},
        {"all programs, stopped at the third",
         [this] {
             NameOnDevice(1, "ARRIVED2");
             shell->host.onProgress = [this](std::int32_t position) {
                 if (position == 2)
                     shell->device->SetFault(DeviceSimulator::Fault::DataErrorReply);
             };
         },
         [this] { return list->ReceiveAllPrograms(); }, false},
        {"selected programs, stopped at the second",
         [this] {
             NameOnDevice(3, "ARRIVED3");
             SelectThreeFailingDuringTheSecond(DeviceSimulator::Fault::DataErrorReply);
         },
         [this] { return list->ReceiveSelectedProgram(); }, false},
    };
    shell->Connect();
    // As the application's, the transfer's pump delivers and paints.
    SetMessagePump([] { Pump(); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without a fault, since the previous case may have left one set.
        shell->device->SetFault(DeviceSimulator::Fault::None);
        c.prepare();
        Pump();
        // The rows before the receive; onBox snapshots them when the closing box shows, and they
        // must differ from before and equal the final rows.
        const std::vector<COLORREF> before = ShownRows();
        std::vector<COLORREF> atTheBox;
        shell->host.boxes.clear();
        shell->host.onBox = [&] { atTheBox = ShownRows(); };
        QueueMessageBoxAnswers({kIdOk});
        EXPECT_EQ(c.receive(), c.complete);
        // Discards the confirmation box so the next case starts with none queued.
        TakeShownMessageBoxes();
        shell->host.onBox = nullptr;
        shell->host.onProgress = nullptr;
        Pump();
        // Exactly one closing box per receive.
        ASSERT_EQ(shell->host.boxes.size(), 1u);
        EXPECT_TRUE(atTheBox != before) << "the box came before the list showed what arrived";
        EXPECT_TRUE(atTheBox == ShownRows()) << "the list changed after the box";
    }
    SetMessagePump(nullptr);
}

TEST_F(ProgramListTest, WritingSelectedProgramsStopsAtTheFirstFailure)
{
    shell->Connect();
    for (int program : {3, 5, 7})
        SetProgramRecordName(Program(program), ("LOCAL" + std::to_string(program)).c_str());
    SelectThreeFailingDuringTheSecond(DeviceSimulator::Fault::WriteErrorReply);
    QueueMessageBoxAnswers({kIdOk});
    EXPECT_FALSE(list->WriteSelectedProgram());
    // Program 3 reached the device; program 7 was never dumped after the failed second transfer.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(shell->device->Program(3).data()), 6), "LOCAL3");
    EXPECT_NE(std::string(reinterpret_cast<const char*>(shell->device->Program(7).data()), 6), "LOCAL7");
    const auto heard = shell->device->Received();
    const auto dumpOf7 = BuildSysExMessage(ProgramDump, 0, 7, std::span<const std::uint8_t>(Program(7).GetData(), 352));
    EXPECT_EQ(std::count(heard.begin(), heard.end(), dumpOf7), 0);
    // Writing changes no local data, so the library stays unmodified.
    EXPECT_FALSE(window->IsModified());
    shell->host.onProgress = nullptr;

    // The first selected program alone, with its own boxes.
    TakeShownMessageBoxes();
    shell->device->SetFault(DeviceSimulator::Fault::None);
    // Two answers: one for the Write Program question and one for the "Transmit succeeded." box.
    QueueMessageBoxAnswers({kIdOk, kIdOk});
    list->TransmitProgram();
    auto boxes = TakeShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Write Program");
    EXPECT_EQ(boxes[1].caption, "Transmit Program");
    EXPECT_EQ(boxes[1].text, "Transmit succeeded.");
}

TEST_F(ProgramListTest, ExportWritesTheWholeBankAsText)
{
    SetProgramRecordName(Program(0), "EXPORTED");
    // The name typed is "bank"; the report is read back from "bank.txt".
    platform::testing::QueueFileDialogSteps({platform::testing::TypeFileName(folder.File("bank"))});
    window->OnSaveReport();
    const auto dialogs = platform::testing::TakeShownFileDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, "Save Report File");
    const auto bytes = ScratchFolder::ReadFile(folder.File("bank.txt"));
    const std::string text(bytes.begin(), bytes.end());
    // The text starts with the header and holds a row "A01" for program 0 named "EXPORTED"; the
    // line count is 201.
    EXPECT_EQ(text.rfind("No.\tProgram Name\t", 0), 0u);
    EXPECT_NE(text.find("A01\tEXPORTED\t"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 201);
}

// A disk that fills up while the report is written, in a middle block or in
// the last one, which reaches the disk only as the file closes: said once.
TEST_F(ProgramListTest, AReportThatDoesNotFitOnTheDiskIsReported)
{
    platform::testing::QueueFileDialogSteps({platform::testing::TypeFileName(folder.File("whole"))});
    window->OnSaveReport();
    const auto whole = ScratchFolder::ReadFile(folder.File("whole.txt")).size();
    // A first unlimited run gives the full size; above 4096 bytes a limit of 64 fails early while
    // whole - 1 fails only on the last bytes, written as the file closes.
    ASSERT_GT(whole, 4096u);
    TakeShownMessageBoxes();
    log.lines.clear();
    for (const std::size_t limit : {std::size_t{64}, whole - 1}) {
        SCOPED_TRACE(limit);
        const std::string name = "short" + std::to_string(limit);
        platform::testing::QueueFileDialogSteps({platform::testing::TypeFileName(folder.File(name.c_str()))});
        QueueMessageBoxAnswers({kIdOk});
        {
            // The limit lasts only for this save, so it is lifted before the next file is written.
            FileSizeLimit full(limit);
            window->OnSaveReport();
        }
        const auto boxes = TakeShownMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "Save Report File");
        EXPECT_EQ(boxes[0].text, "Failed to write data.");
        // Each failure gives one box and one log line, never both twice.
        EXPECT_EQ(log.lines, std::vector<std::string>{"Save Report : Failed to write data to the file."});
        log.lines.clear();
    }
}

TEST_F(ProgramListTest, TheInformationDialogWritesWhatWasEditedAndRefusesMultiByteTexts)
{
    // PeekInstance gives a const pointer; the cast allows reading through the reference below.
    CQ3917ProgramAccessor& accessor = *const_cast<CQ3917ProgramAccessor*>(CQ3917ProgramAccessor::PeekInstance());
    list->SelectProgram(12);
    // The script fills name, programmer and comment, picks category item 5 and presses OK.
    platform::testing::QueueDialogScript([](HWND dialog) {
        SetDlgItemTextA(dialog, CProgramInfoDialog::kIdName, "WARM");
        SetDlgItemTextA(dialog, CProgramInfoDialog::kIdProgrammer, "SOMEONE");
        SetDlgItemTextA(dialog, CProgramInfoDialog::kIdComment, "for the evening");
        SendDlgItemMessageA(dialog, CProgramInfoDialog::kIdCategory, CB_SETCURSEL, 5, 0);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(CProgramInfoDialog::kIdOk, BN_CLICKED), 0);
    });
    recorder.posts.clear();
    list->OnHfcKeyInput(nullptr, 'i', 0);
    EXPECT_EQ(Name(12), "WARM    ");
    EXPECT_EQ(std::string(Program(12).GetRegion().programmerName), "SOMEONE");
    EXPECT_EQ(std::string(Program(12).GetRegion().comment), "for the evening");
    // Category item 5 lands at group 0 index 53.
    EXPECT_EQ(accessor.GetValue(&Program(12), {0, 53, 0}), 5);
    EXPECT_TRUE(window->IsModified());
    // Exactly one data-changed post, for program 12, from this library window.
    const auto changed = TakePosts(kEventProgramDataChanged);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].p1, 12);
    EXPECT_EQ(changed[0].p3, window->GetWindowNumber());
    // Program 12 shows as "013" with the name padded to eight characters.
    EXPECT_EQ(FieldText(list->GetNameField()), "013:WARM    ");

    platform::testing::QueueDialogScript([](HWND dialog) {
        SetDlgItemTextA(dialog, CProgramInfoDialog::kIdName, "caf\xC3\xA9");
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(CProgramInfoDialog::kIdOk, BN_CLICKED), 0);
    });
    QueueMessageBoxAnswers({kIdOk});
    CHfcControl* info = list->GetControl(CProgramListLayer::kInfoButton);
    // The info button takes the same path as the key; the error box is answered and the name stays
    // "WARM    ".
    list->OnControlValueChanged(info, 0);
    auto boxes = TakeShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].text, "Multi-byte characters cannot be used.");
    EXPECT_EQ(Name(12), "WARM    ");

    // With two selected the button does nothing.
    Click(13, kCtrl);
    // With programs 12 and 13 selected, the button opens no dialog, so no script is queued.
    list->OnControlValueChanged(info, 0);
}

// A program copied in the list is on the clipboard without text: Ctrl+V
// over the name the information dialog selects leaves the name.
TEST_F(ProgramListTest, PastingTheCopiedProgramOverTheInformationDialogsNameKeepsIt)
{
    list->SelectProgram(12);
    // The copied program goes to the clipboard without text, so Ctrl+V in the name field has
    // nothing to insert.
    list->Copy();
    const std::string name = Name(12);
    ASSERT_NE(name.find_first_not_of(' '), std::string::npos);
    std::string shown;
    platform::testing::QueueDialogScript([&](HWND dialog) {
        HWND field = GetDlgItem(dialog, CProgramInfoDialog::kIdName);
        SendMessageA(field, EM_SETSEL, 0, -1);
        SendMessageA(field, WM_CHAR, 0x16, 1);  // Ctrl+V
        char text[32] = {};
        GetWindowTextA(field, text, sizeof text);
        shown = text;
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(CProgramInfoDialog::kIdOk, BN_CLICKED), 0);
    });
    list->OnHfcKeyInput(nullptr, 'i', 0);
    EXPECT_NE(shown.find_first_not_of(' '), std::string::npos) << "the field still holds the name";
    // After OK the program keeps the name it had before the dialog.
    EXPECT_EQ(Name(12), name);
}

TEST_F(ProgramListTest, TheViewMenuOpensBelowItsButtonWithTheShownColumnsChecked)
{
    platform::testing::QueuePopupMenuAnswers({9});
    list->OnControlValueChanged(list->GetControl(CProgramListLayer::kViewMenuButton), 0);
    const auto menus = platform::testing::TakeShownPopupMenus();
    ASSERT_EQ(menus.size(), 1u);
    POINT expected{395, 37 + 69 + 37};
    ASSERT_TRUE(window->ClientToScreen(expected));
    EXPECT_EQ(menus[0].at.x, expected.x);
    EXPECT_EQ(menus[0].at.y, expected.y);
    ASSERT_EQ(menus[0].items.size(), 9u);
    EXPECT_EQ(menus[0].items[0].text, "Voice Mode");
    EXPECT_EQ(menus[0].items[8].text, "Comment");
    for (int item = 0; item < 9; ++item)
        EXPECT_EQ(menus[0].items[static_cast<std::size_t>(item)].checked, item < 7) << item;
    // 127 sets the bits of the seven checked columns, items 0 to 6, and 256 the bit for Comment,
    // item 8.
    EXPECT_EQ(list->GetInfoMask(), 127u | 256u) << "Comment chosen";
}

TEST_F(ProgramListTest, TheRightClickMenuSelectsAnUnselectedRowAndRunsTheChosenCommand)
{
    Click(20);
    Click(22, kCtrl);
    const POINT inside = RowPoint(22);
    platform::testing::QueuePopupMenuAnswers({0});
    list->OnHfcMouseRButtonDown(nullptr, inside.x, inside.y, 0);
    list->OnHfcMouseRButtonUp(nullptr, inside.x, inside.y, 0);
    // A right click inside the current selection leaves 20 and 22 selected.
    EXPECT_THAT(Selected(), ElementsAre(20, 22)) << "a click inside the selection keeps it";
    auto menus = platform::testing::TakeShownPopupMenus();
    ASSERT_EQ(menus.size(), 1u);
    ASSERT_EQ(menus[0].items.size(), 9u);
    EXPECT_EQ(menus[0].items[0].text, "Cut");
    EXPECT_EQ(menus[0].items[8].text, "Revert to saved data");

    const POINT outside = RowPoint(30);
    // On an unselected row the click selects only row 30, and answer 2 runs Copy, putting number
    // 30 on the clipboard.
    platform::testing::QueuePopupMenuAnswers({2});
    list->OnHfcMouseRButtonDown(nullptr, outside.x, outside.y, 0);
    list->OnHfcMouseRButtonUp(nullptr, outside.x, outside.y, 0);
    EXPECT_THAT(Selected(), ElementsAre(30));
    EXPECT_EQ(ClipboardRecord()->number, 30u) << "Copy ran";
    platform::testing::TakeShownPopupMenus();
}

// Records each request and returns a recording window, keeping ownership of every window it
// returns.
class RecordingFactory : public CEditWindowFactory
{
public:
    CBaseWindow* CreateEditWindow(Kind kind, const EditWindowContext& context, int x, int y, int program,
                                  int timbre) override
    {
        made.push_back({kind, context, x, y, program, timbre});
        windows.push_back(std::make_unique<editor_test::CRecordingWindow>("edit " + std::to_string(program)));
        return windows.back().get();
    }
    struct Made
    {
        Kind kind;
        EditWindowContext context;
        int x, y, program, timbre;
    };
    std::vector<Made> made;
    std::vector<std::unique_ptr<editor_test::CRecordingWindow>> windows;
};

TEST_F(ProgramListTest, EditWindowsOpenOncePerProgramThroughTheFactory)
{
    RecordingFactory factory;
    SetEditWindowFactory(&factory);
    list->SelectProgram(17);
    // Return on the selected program asks the factory for a program edit window for 17, with
    // timbre -1 and the library's context.
    Key(VK_RETURN);
    ASSERT_EQ(factory.made.size(), 1u);
    const auto& made = factory.made[0];
    EXPECT_EQ(made.kind, CEditWindowFactory::kProgramEdit);
    EXPECT_EQ(made.program, 17);
    EXPECT_EQ(made.timbre, -1);
    EXPECT_EQ(made.context.documentId, window->GetWindowNumber());
    EXPECT_EQ(made.context.owner, window);
    EXPECT_EQ(made.context.documentList, window->GetLibraryData());
    EXPECT_EQ(made.context.dataContainer, window->GetLibraryData()->FindItem(LibraryDataItem::kProgramBank));
    EXPECT_EQ(window->GetProgramEditWindow(17), factory.windows[0].get());

    const POINT row = RowPoint(17);
    // A double click and the Edit button on the open program show the existing window instead of
    // making another.
    list->OnHfcMouseLButtonDblClk(nullptr, row.x, row.y, 0);
    list->OnControlValueChanged(list->GetControl(CProgramListLayer::kEditButton), 0);
    EXPECT_EQ(factory.made.size(), 1u) << "the open window is shown again";
    // The slot and the factory are cleared before the local factory and its windows go out of
    // scope.
    window->SetProgramEditWindow(17, nullptr);
    SetEditWindowFactory(nullptr);
}

}  // namespace
}  // namespace program_list_test
