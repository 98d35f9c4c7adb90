/*
 * Looks up the words the platform's own dialogs show, taking the Japanese or the English column of
 * one table by the user's UI language. The table is indexed by the enum's value. A compile-time
 * check keeps each row at its enum value's index and the row count equal to the enum's count, so a
 * member added without its row stops the build.
 */
#include "standard_texts.h"

#include <platform/locale.h>

namespace platform::dialogs {
namespace {

// One table row: the enum value is used only by the order check below, and the two texts are
// UTF-8.
struct Row
{
    StandardText text;
    const char* english;
    const char* japanese;
};

// In the order of StandardText.
constexpr Row kTexts[] = {
    {StandardText::Ok, "OK", "OK"},
    {StandardText::Cancel, "Cancel", "キャンセル"},
    {StandardText::Yes, "&Yes", "はい(&Y)"},
    {StandardText::No, "&No", "いいえ(&N)"},
    {StandardText::LookIn, "Look &in:", "ファイルの場所(&I):"},
    {StandardText::SaveIn, "Save &in:", "保存する場所(&I):"},
    {StandardText::FileName, "File &name:", "ファイル名(&N):"},
    {StandardText::FilesOfType, "Files of &type:", "ファイルの種類(&T):"},
    {StandardText::OpenButton, "&Open", "開く(&O)"},
    {StandardText::SaveButton, "&Save", "保存(&S)"},
    {StandardText::OpenTitle, "Open", "開く"},
    {StandardText::SaveAsTitle, "Save As", "名前を付けて保存"},
    {StandardText::FileNotFound, "\nThe file was not found.\nCheck the file name and try again.",
     "\nファイルが見つかりません。\nファイル名を確かめて、もう一度やり直してください。"},
    {StandardText::FolderNotFound, "\nThe folder does not exist.\nCheck the path and try again.",
     "\nフォルダーがありません。\nパスを確かめて、もう一度やり直してください。"},
    {StandardText::ReplaceQuestion, " already exists.\nDo you want to replace it?",
     " は既にあります。\n置き換えますか?"},
};

// True when row i holds enum value i for every row and there are exactly ReplaceQuestion + 1 rows.
constexpr bool InOrder()
{
    for (int i = 0; i < int(sizeof(kTexts) / sizeof(*kTexts)); ++i)
        if (int(kTexts[i].text) != i)
            return false;
    return int(StandardText::ReplaceQuestion) + 1 == int(sizeof(kTexts) / sizeof(*kTexts));
}
static_assert(InOrder());

}  // namespace

const char* StandardTextOf(StandardText text)
{
    const Row& row = kTexts[int(text)];
    // Any Japanese UI language, whatever its sublanguage, gets the Japanese text; every other
    // language gets English. The value indexes the table directly, so it must be one of the enum's
    // members.
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? row.japanese : row.english;
}

}  // namespace platform::dialogs
