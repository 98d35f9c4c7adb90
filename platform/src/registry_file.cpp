/*
 * Reads and writes one key's values file in its line-per-value text form. FormatRegistryValues
 * turns the case-insensitively sorted map into lines, and ParseRegistryValues reads them back one
 * line at a time through ParseLine and LineReader, keeping the lines that read and reporting the
 * others. ReadRegistryFile loads the whole file with retried reads before parsing it.
 * WriteRegistryFile formats the values, writes and syncs a temporary file named with the process
 * id, then renames it over the target. RemoveLeftoverTemporaryFiles deletes such temporaries whose
 * process no longer runs, and a hook set by SetRegistryWriteObserver sees each finished temporary
 * file before its rename.
 */
#include "registry_file.h"

#include <platform/registry.h>
#include <platform/testing/registry.h>

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <mutex>
#include <sstream>

namespace platform::detail {
namespace {

// The temporary name is the file's name, this suffix and the writer's process id, for example
// "values.tmp4711". RemoveLeftoverTemporaryFiles matches exactly this shape.
constexpr char kTemporarySuffix[] = ".tmp";

// Holds the hook under its own mutex so that a test setting it and a write on another thread do
// not race. The hook runs with that mutex held.
struct WriteObserver
{
    std::mutex mutex;
    std::function<void(const std::string&)> observe;
};

WriteObserver& TheWriteObserver()
{
    // The observer is allocated once and never deleted, so it is never destroyed at exit and stays
    // usable by late writes.
    static WriteObserver* observer = new WriteObserver;
    return *observer;
}

void ObserveWrite(const std::filesystem::path& temporary)
{
    WriteObserver& observer = TheWriteObserver();
    std::lock_guard lock(observer.mutex);
    if (observer.observe)
        observer.observe(temporary.string());
}

// Quote, backslash, newline, tab and carriage return get letter escapes. Any other control byte or
// DEL becomes \x with two lowercase hex digits, so byte 0x01 is written as \x01. Bytes 0x80 and up
// pass through unchanged, and Quoted reads them back byte for byte.
void AppendQuoted(std::string& out, const char* text, size_t length)
{
    static const char kHex[] = "0123456789abcdef";
    out += '"';
    for (size_t i = 0; i < length; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default:
            if (c < 0x20 || c == 0x7F) {
                out += "\\x";
                out += kHex[c >> 4];
                out += kHex[c & 15];
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

// Both cases are accepted, so a hand-edited "FF" reads the same as "ff". The -1 lets callers
// reject anything else.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads a line of the text form from left to right; any surprise fails it.
class LineReader
{
public:
    // The reader keeps a reference, so the line must outlive it.
    explicit LineReader(const std::string& line) : line_(line) {}

    // The position moves only on a full match. A failed try leaves the position unchanged for the
    // next alternative, which ParseLine relies on when it tries "dword ", "sz " and "hex(" in
    // turn.
    bool Literal(const char* text)
    {
        std::string_view expected(text);
        if (line_.compare(pos_, expected.size(), expected) != 0)
            return false;
        pos_ += expected.size();
        return true;
    }

    // Appends to out rather than replacing it. It fails on an unknown escape, on a \x without two
    // hex digits, or when the line ends before the closing quote.
    bool Quoted(std::string& out)
    {
        if (!Literal("\""))
            return false;
        while (pos_ < line_.size()) {
            char c = line_[pos_++];
            if (c == '"')
                return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= line_.size())
                return false;
            char e = line_[pos_++];
            switch (e) {
            case '"':
            case '\\': out += e; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'x': {
                if (pos_ + 2 > line_.size())
                    return false;
                int high = HexDigit(line_[pos_]), low = HexDigit(line_[pos_ + 1]);
                if (high < 0 || low < 0)
                    return false;
                // Two hex digits give one byte: \x1f gives 1*16+15 = 31.
                out += static_cast<char>(high * 16 + low);
                pos_ += 2;
                break;
            }
            default: return false;
            }
        }
        return false;
    }

    // Takes decimal digits only, with no sign, and needs at least one. The limit is checked after
    // each digit, so the 64-bit value never overflows: with limit 0xFFFFFFFF, 4294967296 fails on
    // its last digit.
    bool Number(unsigned long long limit, unsigned long long& value)
    {
        size_t start = pos_;
        value = 0;
        while (pos_ < line_.size() && std::isdigit(static_cast<unsigned char>(line_[pos_]))) {
            value = value * 10 + static_cast<unsigned>(line_[pos_++] - '0');
            if (value > limit)
                return false;
        }
        return pos_ > start;
    }

    // Reads two-digit hex pairs separated by single spaces up to the end of the line. Nothing
    // after " =" gives no bytes, and a trailing or doubled space fails.
    bool HexBytes(std::vector<BYTE>& out)
    {
        while (pos_ < line_.size()) {
            if (!out.empty() && !Literal(" "))
                return false;
            if (pos_ + 2 > line_.size())
                return false;
            int high = HexDigit(line_[pos_]), low = HexDigit(line_[pos_ + 1]);
            if (high < 0 || low < 0)
                return false;
            out.push_back(static_cast<BYTE>(high * 16 + low));
            pos_ += 2;
        }
        return true;
    }

    bool AtEnd() const { return pos_ == line_.size(); }

private:
    const std::string& line_;
    size_t pos_ = 0;
};

// The value is stored only when the whole line reads, so a damaged line never half-changes values.
// A later line whose name differs only in case replaces the earlier value but keeps the earlier
// spelling of the name.
bool ParseLine(const std::string& line, RegistryValues& values)
{
    LineReader reader(line);
    RegistryValue value;
    std::string name;
    if (reader.Literal("dword ")) {
        unsigned long long number;
        if (!reader.Quoted(name) || !reader.Literal(" = ") || !reader.Number(0xFFFFFFFFull, number))
            return false;
        value.type = REG_DWORD;
        // The number is stored low byte first: 258 gives 02 01 00 00.
        for (int i = 0; i < 4; ++i)
            value.bytes.push_back(static_cast<BYTE>(number >> (8 * i)));
    } else if (reader.Literal("sz ")) {
        std::string text;
        if (!reader.Quoted(name) || !reader.Literal(" = ") || !reader.Quoted(text))
            return false;
        value.type = REG_SZ;
        value.bytes.assign(text.begin(), text.end());
        // Restores the terminating zero that FormatRegistryValues leaves out of the text.
        value.bytes.push_back(0);
    } else if (reader.Literal("hex(")) {
        unsigned long long type;
        // After " =" the line may end at once, for no bytes; otherwise a single space must precede
        // the first pair.
        if (!reader.Number(0xFFFFFFFFull, type) || !reader.Literal(") ") || !reader.Quoted(name) ||
            !reader.Literal(" =") || (!reader.AtEnd() && !reader.Literal(" ")) || !reader.HexBytes(value.bytes))
            return false;
        value.type = static_cast<DWORD>(type);
    } else {
        return false;
    }
    if (!reader.AtEnd())
        return false;
    values[name] = std::move(value);
    return true;
}

}  // namespace

// Compares byte by byte after tolower, so "Size" and "size" name one value. When one name is a
// prefix of the other, the shorter sorts first.
bool CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

// Lines follow the map's case-insensitive order. Each value takes the first form, in the order
// dword, sz, hex, that ParseLine reads back to the same type and bytes.
std::string FormatRegistryValues(const RegistryValues& values)
{
    std::string out;
    for (const auto& [name, value] : values) {
        const auto& bytes = value.bytes;
        // The text form is used only when the sole zero byte is the last one. A string with an
        // embedded zero, or with no terminator, falls to hex so that its bytes survive exactly.
        bool plainText = value.type == REG_SZ && !bytes.empty() && bytes.back() == 0 &&
                         std::count(bytes.begin(), bytes.end(), 0) == 1;
        if (value.type == REG_DWORD && bytes.size() == 4) {
            // Rebuilds the low-byte-first number. The cast makes the top byte's shift by 24 an
            // unsigned one.
            DWORD number = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<DWORD>(bytes[3]) << 24;
            out += "dword ";
            AppendQuoted(out, name.data(), name.size());
            out += " = " + std::to_string(number);
        } else if (plainText) {
            out += "sz ";
            AppendQuoted(out, name.data(), name.size());
            out += " = ";
            AppendQuoted(out, reinterpret_cast<const char*>(bytes.data()), bytes.size() - 1);
        } else {
            // This form also takes a dword whose size is not four bytes, and a REG_SZ that is
            // empty.
            out += "hex(" + std::to_string(value.type) + ") ";
            AppendQuoted(out, name.data(), name.size());
            out += " =";
            char hex[4];
            for (BYTE b : bytes) {
                std::snprintf(hex, sizeof hex, " %02x", b);
                out += hex;
            }
        }
        out += '\n';
    }
    return out;
}

RegistryValues ParseRegistryValues(const std::string& text, std::vector<SkippedLine>* skippedLines)
{
    RegistryValues values;
    std::istringstream lines(text);
    std::string line;
    // Line numbers count blank and comment lines too, so a skipped line's number matches the line
    // in the file.
    for (int number = 1; std::getline(lines, line); ++number) {
        // A file edited by hand may carry blanks or a carriage return at line ends.
        line.erase(line.find_last_not_of(" \t\r") + 1);
        // Only a # in the first column marks a comment.
        if (line.empty() || line[0] == '#')
            continue;
        if (!ParseLine(line, values) && skippedLines)
            skippedLines->push_back({number, line});
    }
    return values;
}

std::optional<RegistryValues> ReadRegistryFile(const std::filesystem::path& file,
                                               std::vector<SkippedLine>* skippedLines)
{
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is a key with no values yet, not an error.
        if (errno == ENOENT)
            return RegistryValues{};
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    ssize_t n;
    // Reads interrupted by a signal are retried. Any other failure leaves the loop with n
    // negative.
    while ((n = ::read(fd, buffer, sizeof buffer)) != 0) {
        if (n > 0)
            text.append(buffer, static_cast<size_t>(n));
        else if (errno != EINTR)
            break;
    }
    // errno is saved before close can change it, so the caller sees the read's own error.
    int readError = errno;
    ::close(fd);
    if (n < 0) {
        errno = readError;
        return std::nullopt;
    }
    return ParseRegistryValues(text, skippedLines);
}

bool WriteRegistryFile(const std::filesystem::path& file, const RegistryValues& values)
{
    std::string text = FormatRegistryValues(values);
    std::filesystem::path temporary = file;
    temporary += kTemporarySuffix + std::to_string(getpid());
    // Mode 0600 lets only the owner read or write the file. O_TRUNC clears whatever an earlier
    // failed write with the same process id left behind.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A zero or failed write ends the loop, and the size check below then fails the whole
        // write.
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    // The sync comes before the rename, so that the new name never points at data still unwritten.
    bool written = done == text.size() && ::fsync(fd) == 0;
    // close runs in every case, and its failure also fails the write.
    written = ::close(fd) == 0 && written;
    // The hook sees the finished temporary file while the target still holds the old values.
    if (written)
        ObserveWrite(temporary);
    if (written && std::rename(temporary.c_str(), file.c_str()) == 0)
        return true;
    ::unlink(temporary.c_str());
    return false;
}

void RemoveLeftoverTemporaryFiles(const std::filesystem::path& file)
{
    const std::string prefix = file.filename().string() + kTemporarySuffix;
    std::error_code error;
    // With the error_code form, a folder that cannot be listed gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string digits = name.substr(prefix.size());
        // At most nine digits, so stol cannot overflow and the value fits a pid_t.
        if (digits.size() > 9 ||
            !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
            continue;
        // Another user's process answers EPERM: it runs, and its file stays.
        if (::kill(static_cast<pid_t>(std::stol(digits)), 0) != 0 && errno == ESRCH)
            ::unlink(entry.path().c_str());
    }
}

}  // namespace platform::detail

namespace platform::testing {

// Replaces any earlier hook; an empty function turns the hook off.
void SetRegistryWriteObserver(std::function<void(const std::string& temporaryFile)> observer)
{
    detail::WriteObserver& writeObserver = detail::TheWriteObserver();
    std::lock_guard lock(writeObserver.mutex);
    writeObserver.observe = std::move(observer);
}

}  // namespace platform::testing
