// The program information dialog: the entry flags, the cuts at 8, 24 and 64
// characters with the name padded with blanks, the length word and flags on
// OK, and a character above 127 that ends with 2 and changes nothing.
#include "app/ProgramInfoDialog.h"
#include "dialog_fixture.h"

#include <cstring>

namespace {

using InfoDialog = CProgramInfoDialog;

// Returns a record in which every field differs from what OK would store: all three flags are
// false and the category is 6 ("Lead"). A test can then tell a field the dialog wrote from one it
// left alone.
ProgramInfoRecord Filled()
{
    ProgramInfoRecord record;
    // Every byte is set first, including padding and the unused tails of the strings, so a later
    // memcmp compares defined values and catches a write to any byte.
    std::memset(&record, 0x5A, sizeof record);
    // The name fills all 8 bytes with no terminator, just as the OK test reads it back with
    // std::string(record.name, 8).
    std::memcpy(record.name, "Lead  01", 8);
    record.nameLength = 8;
    record.category = 6;
    record.categoryFlag = false;
    std::strcpy(record.programmer, "Jo Bloggs");
    record.nameAndProgrammerFlag = false;
    std::strcpy(record.comment, "Bright lead");
    record.commentFlag = false;
    return record;
}

class ProgramInfoTest : public DialogTest
{
protected:
    // Opens the dialog on the record and hands its window to user, which acts as the person at the
    // keyboard. Returns the dialog's result.
    int Run(ProgramInfoRecord& record, const std::function<void(HWND)>& user)
    {
        return RunOn<InfoDialog>(record, user);
    }
};

TEST_F(ProgramInfoTest, OpensOnTheRecordUnlessItsFlagsSaySo)
{
    struct Case
    {
        bool categoryFlag, nameAndProgrammerFlag, commentFlag;
    };
    // Three cases: all flags clear, all set, and only the name-and-programmer flag set. A set flag
    // opens its fields empty, or the category at entry 0, instead of showing the record.
    for (const Case& c : {Case{false, false, false}, Case{true, true, true}, Case{false, true, false}}) {
        ProgramInfoRecord record = Filled();
        record.categoryFlag = c.categoryFlag;
        record.nameAndProgrammerFlag = c.nameAndProgrammerFlag;
        record.commentFlag = c.commentFlag;
        const ProgramInfoRecord before = record;
        Run(record, [&](HWND dialog) {
            EXPECT_EQ(Title(dialog), "Program Info");
            EXPECT_EQ(ItemText(dialog, InfoDialog::kIdName), c.nameAndProgrammerFlag ? "" : "Lead  01");
            EXPECT_EQ(ItemText(dialog, InfoDialog::kIdProgrammer), c.nameAndProgrammerFlag ? "" : "Jo Bloggs");
            EXPECT_EQ(ItemText(dialog, InfoDialog::kIdComment), c.commentFlag ? "" : "Bright lead");
            EXPECT_EQ(ComboSelection(dialog, InfoDialog::kIdCategory), c.categoryFlag ? 0 : 6);
            // Focus starts on the name field whichever flags are set.
            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, InfoDialog::kIdName));
            Command(dialog, InfoDialog::kIdCancel);
        });
        // Cancel leaves every byte as it was, the flags and the 0x5A filler included.
        EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0) << "Cancel changes nothing";
    }
}

TEST_F(ProgramInfoTest, ListsTheSixteenCategoriesInOrder)
{
    ProgramInfoRecord record = Filled();
    Run(record, [&](HWND dialog) {
        const std::vector<std::string> categories = {"Synth Hard",   "Synth Soft",  "Synth Brass", "Strings / Pad",
                                                     "Motion",       "Bass",        "Lead",        "Keyboard",
                                                     "Bell / Decay", "Hit / Drum",  "S.E",         "Arp / Seq",
                                                     "Split",        "Simple Wave", "Vocoder",     "User"};
        // The entries are compared as a whole, so both the order and the count of 16 matter.
        // Filled's category 6 is "Lead", and the 13 chosen later is "Simple Wave".
        EXPECT_EQ(ComboEntries(dialog, InfoDialog::kIdCategory), categories);
        Command(dialog, InfoDialog::kIdCancel);
    });
}

TEST_F(ProgramInfoTest, OkCutsTheTextsAndSetsTheLengthWordAndFlags)
{
    struct Case
    {
        std::string name, programmer, comment;
        std::string storedName, storedProgrammer, storedComment;
    };
    const std::string eighty(80, 'c'), thirty(30, 'p');
    // Case one cuts "Sawtooth Pad" to "Sawtooth", 30 programmer characters to 24 and 80 comment
    // characters to 64. Case two pads "Pad" with five blanks and keeps empty texts empty. Case
    // three stores an empty name as 8 blanks and keeps texts of exactly 24 and 64 characters
    // whole.
    const Case cases[] = {
        {"Sawtooth Pad", thirty, eighty, "Sawtooth", std::string(24, 'p'), std::string(64, 'c')},
        {"Pad", "", "", "Pad     ", "", ""},
        {"", "Exactly twenty-four char", std::string(64, 'x'), "        ", "Exactly twenty-four char",
         std::string(64, 'x')},
    };
    for (const Case& c : cases) {
        ProgramInfoRecord record = Filled();
        // Two flags are already set and one is still clear, which shows that OK sets the clear one
        // and keeps the set ones.
        record.categoryFlag = true;
        record.commentFlag = true;
        const int result = Run(record, [&](HWND dialog) {
            SetDlgItemTextA(dialog, InfoDialog::kIdName, c.name.c_str());
            SetDlgItemTextA(dialog, InfoDialog::kIdProgrammer, c.programmer.c_str());
            SetDlgItemTextA(dialog, InfoDialog::kIdComment, c.comment.c_str());
            Choose(dialog, InfoDialog::kIdCategory, 13);
            Command(dialog, InfoDialog::kIdOk);
        });
        EXPECT_EQ(result, 1);
        EXPECT_EQ(std::string(record.name, 8), c.storedName);
        // After OK the length word reads 256 whatever the name's length, although Filled stored 8.
        EXPECT_EQ(record.nameLength, 256);
        // The programmer and comment are read as C strings, so a terminator must follow the stored
        // text.
        EXPECT_EQ(std::string(record.programmer), c.storedProgrammer);
        EXPECT_EQ(std::string(record.comment), c.storedComment);
        EXPECT_EQ(record.category, 13);
        EXPECT_TRUE(record.categoryFlag);
        EXPECT_TRUE(record.nameAndProgrammerFlag);
        EXPECT_TRUE(record.commentFlag);
    }
}

TEST_F(ProgramInfoTest, ACharacterAbove127AnywhereEndsWith2AndLeavesTheRecord)
{
    // The text goes into each of the three fields in turn, so a byte above 127 in any single field
    // is caught.
    for (int item : {InfoDialog::kIdName, InfoDialog::kIdProgrammer, InfoDialog::kIdComment}) {
        ProgramInfoRecord record = Filled();
        const ProgramInfoRecord before = record;
        const int result = Run(record, [&](HWND dialog) {
            SetDlgItemTextA(dialog, item, "Caf\xC3\xA9");  // an accented letter
            // A category is chosen as well. The unchanged record then shows that nothing is
            // written, the category included, once such a byte is found.
            Choose(dialog, InfoDialog::kIdCategory, 2);
            Command(dialog, InfoDialog::kIdOk);
        });
        EXPECT_EQ(result, InfoDialog::kResultMultiByte) << item;
        EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0) << item;
    }
}

}  // namespace
