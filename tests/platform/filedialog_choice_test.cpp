// The file dialog's logic without a window: filters, folder listings, the
// starting folder and how a typed name is judged.
#include "filedialog_scratch.h"

#include "platform/src/filedialog/file_choice.h"

#include <platform/testing/locale.h>

#include <gtest/gtest.h>

namespace filedialog_test {
namespace {

using namespace platform::filedialog;
using Kind = Decision::Kind;
namespace fs = std::filesystem;

// Filters in the OPENFILENAME layout: description and pattern strings each end in a NUL, and the
// array's own terminator adds the final empty string. The Texts pair packs two patterns behind ";
// " with a trailing blank.
constexpr char16_t kFilters[] = u"All data (*.vq700z_all)\0*.vq700z_all\0Texts\0*.txt; *.TEXT \0Everything\0*.*\0";

TEST(FileDialogFilters, PairsInOrderWithTheirPatterns)
{
    // Descriptions are kept verbatim, parentheses included, while a pattern list is split at ';'
    // and each piece is trimmed of blanks, as filters[1] shows.
    const auto filters = ParseFilters(kFilters);
    ASSERT_EQ(filters.size(), 3u);
    EXPECT_EQ(filters[0].description, "All data (*.vq700z_all)");
    EXPECT_EQ(filters[0].patterns, std::vector<std::string>{"*.vq700z_all"});
    EXPECT_EQ(filters[1].description, "Texts");
    EXPECT_EQ(filters[1].patterns, (std::vector<std::string>{"*.txt", "*.TEXT"}));
    EXPECT_EQ(filters[2].patterns, std::vector<std::string>{"*.*"});

    // A null or empty filter string gives no filters. A description with no pattern after it is
    // dropped, so only the complete "One" pair counts.
    EXPECT_TRUE(ParseFilters(nullptr).empty());
    EXPECT_TRUE(ParseFilters(u"").empty());
    EXPECT_EQ(ParseFilters(u"One\0*.a\0Lone description\0").size(), 1u);
}

TEST(FileDialogFilters, MatchIgnoringCaseAndStarDotStarTakesEveryName)
{
    const auto filters = ParseFilters(kFilters);
    // The whole name has to match the pattern, ignoring case. This is why the trailing ".bak"
    // below fails.
    EXPECT_TRUE(Matches(filters[0], "bank.VQ700Z_ALL"));
    EXPECT_FALSE(Matches(filters[0], "bank.vq700z_all.bak"));
    EXPECT_TRUE(Matches(filters[1], "notes.text"));
    EXPECT_TRUE(Matches(filters[1], "a.TxT"));
    // "*.txt" needs a dot before the extension, so a bare "txt" fails. The catch-all "*.*" still
    // takes a dotless name such as README.
    EXPECT_FALSE(Matches(filters[1], "txt"));
    EXPECT_TRUE(Matches(filters[2], "README"));
    EXPECT_TRUE(Matches(filters[2], "a.b"));
}

TEST(FileDialogListing, FoldersFirstThenMatchingFilesEachByNameIgnoringCase)
{
    // Entries ending in a slash come back as folders in the listings below. Names starting with a
    // dot, whether folder or file, appear in neither listing.
    ScratchTree tree{"zeta/", "Alpha/", ".hidden/", "b.txt", "A.TXT", "c.bin", ".secret.txt"};
    const auto filters = ParseFilters(kFilters);
    // Folders come before files, and each group is sorted ignoring case, so Alpha precedes zeta
    // and A.TXT precedes b.txt. The Texts filter leaves out c.bin.
    const std::vector<FolderEntry> texts{{"Alpha", true}, {"zeta", true}, {"A.TXT", false}, {"b.txt", false}};
    EXPECT_EQ(ListFolder(tree.Root(), &filters[1]), texts);
    const std::vector<FolderEntry> all{
        {"Alpha", true}, {"zeta", true}, {"A.TXT", false}, {"b.txt", false}, {"c.bin", false}};
    // A null filter lists every file that is not hidden.
    EXPECT_EQ(ListFolder(tree.Root(), nullptr), all);
    // A folder that does not exist gives an empty listing, not a failure.
    EXPECT_TRUE(ListFolder(tree / "missing", nullptr).empty());
}

TEST(FileDialogRequest, ReadsTitleFiltersIndexFolderNameAndExtension)
{
    ScratchTree tree{"sub/", "sub/old.txt"};
    const std::u16string folder = tree.Root().u16string(), file = (tree / "sub/old.txt").u16string();
    // The zero-filled buffer supplies the NUL after the copied path.
    char16_t buffer[260]{};
    std::copy(file.begin(), file.end(), buffer);
    OPENFILENAMEW dialog{};
    dialog.lpstrFilter = kFilters;
    // nFilterIndex counts from one, while request.filterIndex counts from zero, so 2 becomes 1.
    dialog.nFilterIndex = 2;
    dialog.lpstrFile = buffer;
    dialog.nMaxFile = 260;
    dialog.lpstrDefExt = u"txt";
    dialog.Flags = OFN_FILEMUSTEXIST;

    // The second argument chooses a save dialog. The third is the last dialog's folder, empty
    // here.
    DialogRequest request = ReadRequest(dialog, false, {});
    // An open dialog without lpstrTitle is titled "Open".
    EXPECT_EQ(request.title, "Open");
    EXPECT_EQ(request.filters.size(), 3u);
    EXPECT_EQ(request.filterIndex, 1);
    EXPECT_EQ(request.folder, tree / "sub");  // the named file's folder without an initial one
    EXPECT_EQ(request.name, "old.txt");
    EXPECT_EQ(request.defaultExtension, "txt");
    EXPECT_EQ(request.flags, DWORD(OFN_FILEMUSTEXIST));

    dialog.lpstrInitialDir = folder.c_str();
    dialog.lpstrTitle = u"Save the bank";
    // With three filters, 0 and 4 both fall outside 1..3, and each falls back to index 0.
    for (DWORD outOfRange : {0u, 4u}) {
        dialog.nFilterIndex = outOfRange;
        request = ReadRequest(dialog, true, {});
        EXPECT_EQ(request.filterIndex, 0) << outOfRange;
        // lpstrInitialDir now outranks the named file's folder.
        EXPECT_EQ(request.folder, tree.Root());
        EXPECT_EQ(request.title, "Save the bank");
    }

    const std::u16string missing = (tree / "missing").u16string();
    dialog.lpstrInitialDir = missing.c_str();
    dialog.lpstrFile = nullptr;
    dialog.lpstrTitle = nullptr;
    request = ReadRequest(dialog, true, {});
    // A given folder that does not exist, with no file named, falls back to the process's working
    // directory.
    EXPECT_EQ(request.folder, fs::current_path());
    EXPECT_EQ(request.title, "Save As");
}

// The folder given wins, then the named file's; the last dialog's folder
// counts only when the program names neither.
TEST(FileDialogRequest, StartsInTheLastDialogsFolderOnlyWhenTheProgramNamesNone)
{
    ScratchTree tree{"given/", "named/", "last/"};
    const std::u16string given = (tree / "given").u16string(), missing = (tree / "missing").u16string();
    const std::u16string namedPath = (tree / "named/a.txt").u16string();
    struct Case
    {
        const char16_t* initialDir;
        const char16_t* file;
        const char* last;  // relative to the tree
        fs::path folder;
    };
    // An empty initialDir counts as none. A bare file name names no folder, so the last folder is
    // used. A given folder that does not exist goes to the working directory instead of the last
    // folder. A last folder that is missing or empty does the same.
    const Case cases[] = {
        {nullptr, u"", "last", tree / "last"},
        {nullptr, u"a.txt", "last", tree / "last"},
        {u"", u"", "last", tree / "last"},
        {given.c_str(), u"", "last", tree / "given"},
        {nullptr, namedPath.c_str(), "last", tree / "named"},
        {missing.c_str(), u"", "last", fs::current_path()},
        {nullptr, u"", "missing", fs::current_path()},
        {nullptr, u"", "", fs::current_path()},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        char16_t buffer[260]{};
        // Only the characters are copied; the zeroed buffer ends the string.
        std::copy_n(c.file, std::char_traits<char16_t>::length(c.file), buffer);
        OPENFILENAMEW dialog{};
        dialog.lpstrFile = buffer;
        dialog.nMaxFile = 260;
        dialog.lpstrInitialDir = c.initialDir;
        // An empty c.last stands for no last folder and is passed as an empty path.
        const fs::path last = *c.last ? tree / c.last : fs::path();
        EXPECT_EQ(ReadRequest(dialog, false, last).folder, c.folder) << "case " << i;
    }
}

// Builds a DialogRequest directly, without ReadRequest, rooted in the tree with kFilters.
// filterIndex keeps its default, which the listing test shows selects the first filter.
DialogRequest RequestIn(const ScratchTree& tree, bool save, DWORD flags, const char* defaultExtension = "")
{
    DialogRequest request;
    request.save = save;
    request.flags = flags;
    request.filters = ParseFilters(kFilters);
    request.folder = tree.Root();
    request.defaultExtension = defaultExtension;
    return request;
}

TEST(FileDialogChoice, TypedNamesAreJudgedByTheFlags)
{
    ScratchTree tree{"sub/", "sub/b.vq700z_all", "a.txt", "sub/dotless"};
    const std::string absolute = (tree / "a.txt").string();
    // kOpen requires an existing file. kSave requires an existing folder and asks before replacing
    // a file.
    constexpr DWORD kOpen = OFN_FILEMUSTEXIST, kSave = OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT;
    struct Case
    {
        bool save;
        DWORD flags;
        const char* defaultExtension;
        std::string typed;
        Kind kind;
        const char* path;  // relative to the tree; null for none
    };
    // Typed text is trimmed first, so blanks only mean Stay. A folder, even reached through "..",
    // means Navigate. An absolute path is taken as it is. The default extension goes onto a name
    // with no dot before any existence check. Without OFN_OVERWRITEPROMPT an existing file is
    // accepted, and without OFN_PATHMUSTEXIST a missing folder is too.
    const Case cases[] = {
        {false, kOpen, "", "   ", Kind::Stay, nullptr},
        {false, kOpen, "", "sub", Kind::Navigate, "sub"},
        {false, kOpen, "", "sub/../sub/", Kind::Navigate, "sub"},
        {false, kOpen, "", " sub/b.vq700z_all ", Kind::Accept, "sub/b.vq700z_all"},
        {false, kOpen, "", absolute, Kind::Accept, "a.txt"},
        {false, kOpen, "", "missing.txt", Kind::Refuse, nullptr},
        {false, kOpen, "txt", "a", Kind::Accept, "a.txt"},
        {false, kOpen, "txt", "sub/dotless", Kind::Refuse, nullptr},  // "dotless.txt" does not exist
        {false, 0, "", "missing.txt", Kind::Accept, "missing.txt"},
        {true, kSave, "vq700z_all", "new", Kind::Accept, "new.vq700z_all"},
        {true, kSave, "vq700z_all", "new.txt", Kind::Accept, "new.txt"},
        {true, kSave, "vq700z_all", "sub/b", Kind::Ask, "sub/b.vq700z_all"},
        {true, kSave, "", "a.txt", Kind::Ask, "a.txt"},
        {true, OFN_PATHMUSTEXIST, "", "a.txt", Kind::Accept, "a.txt"},
        {true, kSave, "", "nowhere/x.txt", Kind::Refuse, nullptr},
        {true, kSave, "", "nowhere/", Kind::Refuse, nullptr},
        {true, OFN_OVERWRITEPROMPT, "", "nowhere/x.txt", Kind::Accept, "nowhere/x.txt"},
    };
    for (const Case& c : cases) {
        const FileChoice choice(RequestIn(tree, c.save, c.flags, c.defaultExtension));
        const Decision decision = choice.Decide(c.typed);
        EXPECT_EQ(decision.kind, c.kind) << c.typed;
        if (c.path) {
            EXPECT_EQ(decision.path, tree / c.path) << c.typed;
        }
        // Refuse and Ask both carry the text for the message box.
        if (c.kind == Kind::Refuse || c.kind == Kind::Ask) {
            EXPECT_FALSE(decision.message.empty()) << c.typed;
        }
    }
}

// What the dialog says of a typed name is in the user's language, as its labels are.
TEST(FileDialogChoice, ItsWordsOnATypedNameFollowTheUserInterfacesLanguage)
{
    ScratchTree tree{"a.txt"};
    const std::string nowhere = (tree / "nowhere").string();
    constexpr DWORD kOpen = OFN_FILEMUSTEXIST, kSave = OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT;
    struct Case
    {
        bool save;
        DWORD flags;
        const char* typed;
        std::string english;
        std::string japanese;
    };
    // Each message starts with the name as typed. A missing folder inside a typed path instead
    // names that folder's full path. Then come the reason and the advice, separated by '\n'.
    const Case cases[] = {
        {false, kOpen, "missing.txt", "missing.txt\nThe file was not found.\nCheck the file name and try again.",
         "missing.txt\nファイルが見つかりません。\nファイル名を確かめて、もう一度やり直してください。"},
        {true, kSave, "nowhere/x.txt", nowhere + "\nThe folder does not exist.\nCheck the path and try again.",
         nowhere + "\nフォルダーがありません。\nパスを確かめて、もう一度やり直してください。"},
        {true, kSave, "nowhere/", "nowhere/\nThe folder does not exist.\nCheck the path and try again.",
         "nowhere/\nフォルダーがありません。\nパスを確かめて、もう一度やり直してください。"},
        {true, kSave, "a.txt", "a.txt already exists.\nDo you want to replace it?",
         "a.txt は既にあります。\n置き換えますか?"},
    };
    // No German text is expected, so de_DE falls back to English.
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8", "de_DE.UTF-8"}) {
        platform::testing::SetUserLocale(locale);
        for (const Case& c : cases) {
            const FileChoice choice(RequestIn(tree, c.save, c.flags));
            EXPECT_EQ(choice.Decide(c.typed).message, locale[0] == 'j' ? c.japanese : c.english)
                << locale << " " << c.typed;
        }
    }
    // Without this step, the German locale set last would stay in force for the tests after this
    // one.
    platform::testing::SetUserLocale(nullptr);
}

TEST(FileDialogChoice, GoesIntoFoldersAndUpAndListsByTheChosenFilter)
{
    ScratchTree tree{"sub/", "sub/inner.txt", "a.txt", "b.vq700z_all"};
    // Flags 0 and the default index pick "All data", so only the matching file is listed.
    FileChoice choice(RequestIn(tree, false, 0));
    EXPECT_EQ(choice.Listing(), (std::vector<FolderEntry>{{"sub", true}, {"b.vq700z_all", false}}));
    // Indexes here count from zero, so 1 is Texts.
    choice.SelectFilter(1);
    EXPECT_EQ(choice.Listing(), (std::vector<FolderEntry>{{"sub", true}, {"a.txt", false}}));
    choice.SelectFilter(3);  // out of range: the filter stays
    EXPECT_EQ(choice.FilterIndex(), 1);

    EXPECT_TRUE(choice.Enter("sub"));
    EXPECT_EQ(choice.Folder(), tree / "sub");
    EXPECT_EQ(choice.Listing(), (std::vector<FolderEntry>{{"inner.txt", false}}));
    // Entering a file fails and leaves the folder where it was.
    EXPECT_FALSE(choice.Enter("inner.txt"));
    EXPECT_EQ(choice.Folder(), tree / "sub");
    EXPECT_TRUE(choice.Enter(".."));
    EXPECT_EQ(choice.Folder(), tree.Root());
    EXPECT_EQ(choice.Decide("inner.txt").kind, Kind::Accept);  // relative to the folder it is in now
    EXPECT_EQ(choice.Decide("inner.txt").path, tree / "inner.txt");
    // Climbs one level at a time to the filesystem root, and every step must succeed.
    while (choice.Folder() != choice.Folder().root_path())
        ASSERT_TRUE(choice.Enter(".."));
    // ".." at the root still succeeds and stays at "/".
    EXPECT_TRUE(choice.Enter(".."));
    EXPECT_EQ(choice.Folder(), fs::path("/"));
}

}  // namespace
}  // namespace filedialog_test
