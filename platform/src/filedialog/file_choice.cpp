/*
 * Turns an OPENFILENAMEW into a DialogRequest, then through FileChoice keeps the dialog's current
 * folder and filter and judges each typed name. ReadRequest picks the starting folder in a fixed
 * order: the initial folder, then the named file's folder, then the last folder (only when the
 * structure names neither), then the current directory. Decide trims the text, resolves it against
 * the current folder, and runs the folder, extension, must-exist and overwrite checks in that
 * order, so an earlier answer hides the later ones. Filesystem queries use the error_code
 * overloads, so a failed query reads as "not a folder" or "does not exist" instead of throwing.
 */
#include "file_choice.h"

#include "platform/src/dialogs/standard_texts.h"
#include "platform/src/utf16.h"

#include <platform/file_names.h>

namespace platform::filedialog {
namespace fs = std::filesystem;
namespace {

std::string Narrow(const char16_t* text)
{
    return text ? Utf16ToUtf8(text) : std::string();
}

// The buffer's text up to its NUL, never past its size.
std::string BufferText(const char16_t* buffer, DWORD size)
{
    if (!buffer || size == 0)
        return {};
    // When no NUL lies within size units, find gives null and the text runs to the full size. For
    // example, size 4 holding "ab\0x" gives "ab".
    const char16_t* end = std::char_traits<char16_t>::find(buffer, size, u'\0');
    const std::u16string text(buffer, end ? end : buffer + size);
    return Utf16ToUtf8(text.c_str());
}

// Without "." and ".." and without a trailing separator.
fs::path Clean(const fs::path& path)
{
    fs::path clean = path.lexically_normal();
    // lexically_normal keeps a trailing separator as an empty filename, and parent_path drops it,
    // so "/a/b/./" becomes "/a/b". A root such as "/" is kept as it is.
    return clean.has_filename() || clean == clean.root_path() ? clean : clean.parent_path();
}

bool IsFolder(const fs::path& path)
{
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

bool Exists(const fs::path& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

fs::path StartFolder(const std::string& initialDir, const fs::path& named, const fs::path& lastFolder)
{
    std::error_code error;
    // An empty initialDir is never a folder, so it falls through to the named file's folder.
    if (IsFolder(initialDir))
        return Clean(fs::absolute(initialDir, error));
    if (named.has_parent_path() && IsFolder(named.parent_path()))
        return Clean(fs::absolute(named.parent_path(), error));
    // The last folder is used only when the structure gives no initial folder and the named file
    // has no folder. An initial folder that does not exist skips the last folder and goes straight
    // to the current directory.
    if (initialDir.empty() && !named.has_parent_path() && IsFolder(lastFolder))
        return Clean(fs::absolute(lastFolder, error));
    // This is empty when the current directory cannot be read.
    return fs::current_path(error);
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    // For example, "  a b\t" gives first 2 and last 4, which makes "a b".
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

DialogRequest ReadRequest(const OPENFILENAMEW& dialog, bool save, const fs::path& lastFolder)
{
    DialogRequest request;
    request.save = save;
    request.owner = dialog.hwndOwner;
    request.flags = dialog.Flags;
    request.title =
        dialog.lpstrTitle && *dialog.lpstrTitle
            ? Narrow(dialog.lpstrTitle)
            : dialogs::StandardTextOf(save ? dialogs::StandardText::SaveAsTitle : dialogs::StandardText::OpenTitle);
    request.filters = ParseFilters(dialog.lpstrFilter);
    const DWORD index = dialog.nFilterIndex;
    // The structure counts filters from 1. Zero or an index past the end selects the first filter;
    // for example, 3 with two filters gives 0.
    request.filterIndex = index >= 1 && index <= request.filters.size() ? int(index) - 1 : 0;
    // The file buffer's text may be a whole path. Its folder can choose the start, and only its
    // last name becomes the starting name.
    const fs::path named = SystemFileName(BufferText(dialog.lpstrFile, dialog.nMaxFile));
    request.folder = StartFolder(SystemFileName(Narrow(dialog.lpstrInitialDir)), named, lastFolder);
    request.name = FileNameText(named.filename().native());
    request.defaultExtension = Narrow(dialog.lpstrDefExt);
    return request;
}

// request_ is declared before folder_ and filterIndex_, so they copy from the moved-in member, not
// from the moved-from argument.
FileChoice::FileChoice(DialogRequest request)
    : request_(std::move(request)), folder_(request_.folder), filterIndex_(request_.filterIndex)
{}

void FileChoice::SelectFilter(int index)
{
    // This also drops CB_ERR (-1), which the type box gives when nothing is selected.
    if (index >= 0 && index < int(request_.filters.size()))
        filterIndex_ = index;
}

bool FileChoice::Enter(const fs::path& folder)
{
    // An absolute argument replaces folder_ under operator/, so absolute paths and ".." both work.
    // For example, "/home/u" with ".." becomes "/home".
    const fs::path target = Clean(folder_ / folder);
    if (!IsFolder(target))
        return false;
    folder_ = target;
    return true;
}

std::vector<FolderEntry> FileChoice::Listing() const
{
    const auto& filters = request_.filters;
    // filterIndex_ is only ever set to a valid index, so the subscript stays in range whenever
    // filters is non-empty. With no filters, null is passed.
    return ListFolder(folder_, filters.empty() ? nullptr : &filters[filterIndex_]);
}

Decision FileChoice::Decide(const std::string& typed) const
{
    using dialogs::StandardText, dialogs::StandardTextOf;
    const std::string text = Trimmed(typed);
    if (text.empty())
        return {};
    // An absolute typed path replaces the current folder.
    fs::path path = (folder_ / SystemFileName(text)).lexically_normal();
    if (IsFolder(path))
        return {Decision::Kind::Navigate, Clean(path), {}};
    // A path ending in a separator that is not an existing folder, such as "missing/", has no
    // filename and is refused here.
    if (path.filename().empty())
        return {Decision::Kind::Refuse, path, text + StandardTextOf(StandardText::FolderNotFound)};
    // The extension is added only after the folder check and only to a name with no dot. With
    // "txt", "report" becomes "report.txt", while "a.b" and ".profile" stay as they are.
    if (!request_.defaultExtension.empty() && path.filename().string().find('.') == std::string::npos)
        path += "." + request_.defaultExtension;
    const std::string name = FileNameText(path.filename().native());
    if ((request_.flags & OFN_PATHMUSTEXIST) && !IsFolder(path.parent_path()))
        return {Decision::Kind::Refuse, path,
                FileNameText(path.parent_path().native()) + StandardTextOf(StandardText::FolderNotFound)};
    if ((request_.flags & OFN_FILEMUSTEXIST) && !Exists(path))
        return {Decision::Kind::Refuse, path, name + StandardTextOf(StandardText::FileNotFound)};
    // Asks only when saving, so an open dialog with the same flag accepts an existing file.
    if (request_.save && (request_.flags & OFN_OVERWRITEPROMPT) && Exists(path))
        return {Decision::Kind::Ask, path, name + StandardTextOf(StandardText::ReplaceQuestion)};
    return {Decision::Kind::Accept, path, {}};
}

}  // namespace platform::filedialog
