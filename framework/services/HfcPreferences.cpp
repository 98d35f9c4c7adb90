/*
 * Keeps one registry key under the current user's hive open in m_key and reads and writes named
 * DWORD and string values through it. Open and OpenForReading close any key already held before
 * opening another, and the destructor closes the last one. Reads and writes first check m_key, so
 * with no key open reads return their defaults and writes return false. Failures of create,
 * open-for-reading, write and close go through Failed, which keeps the registry's code in
 * m_lastError until a later failure replaces it.
 */
#include "framework/services/HfcPreferences.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Copies as much of text as fits, always terminated.
void CopyTerminated(char* buffer, int bufferSize, const char* text)
{
    // bufferSize - 1 leaves room for the terminator, so with bufferSize 4 the text "hello" becomes
    // "hel" followed by a zero byte.
    const std::size_t length = std::min(std::strlen(text), static_cast<std::size_t>(bufferSize - 1));
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
}

}  // namespace

CHfcPreferences::~CHfcPreferences()
{
    Close();
}

bool CHfcPreferences::Open(const char* subKeyPath)
{
    // Closing first stops a key from an earlier Open being overwritten in m_key while still open.
    Close();
    // A failed open is not recorded, because creating the key is tried next.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, subKeyPath, 0, KEY_ALL_ACCESS, &m_key) == ERROR_SUCCESS)
        return true;
    DWORD disposition = 0;
    const LONG result = RegCreateKeyExA(HKEY_CURRENT_USER, subKeyPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                        KEY_ALL_ACCESS, nullptr, &m_key, &disposition);
    if (!Failed(result))
        return true;
    // Cleared so that later reads and writes see no key and fall back.
    m_key = nullptr;
    return false;
}

bool CHfcPreferences::OpenForReading(const char* subKeyPath)
{
    Close();
    if (!Failed(RegOpenKeyExA(HKEY_CURRENT_USER, subKeyPath, 0, KEY_READ, &m_key)))
        return true;
    m_key = nullptr;
    return false;
}

bool CHfcPreferences::Failed(LONG result)
{
    // A success does not reset m_lastError, so GetLastFailure keeps reporting the most recent
    // failure.
    if (result == ERROR_SUCCESS)
        return false;
    m_lastError = result;
    return true;
}

bool CHfcPreferences::Close()
{
    if (m_key == nullptr)
        return true;
    const LONG result = RegCloseKey(m_key);
    // Cleared whether or not the close succeeded, so the object never holds the same key twice.
    m_key = nullptr;
    return !Failed(result);
}

std::uint32_t CHfcPreferences::ReadDword(const char* name, std::uint32_t defaultValue) const
{
    if (m_key == nullptr)
        return defaultValue;
    BYTE bytes[4];
    DWORD size = sizeof bytes;
    // The stored type is not asked for, so any value of exactly 4 bytes is read as a number; an
    // 8-byte value gives the default.
    if (RegQueryValueExA(m_key, name, nullptr, nullptr, bytes, &size) != ERROR_SUCCESS || size != sizeof bytes)
        return defaultValue;
    std::uint32_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

void CHfcPreferences::ReadString(const char* name, char* buffer, int bufferSize, const char* defaultText) const
{
    if (m_key == nullptr || buffer == nullptr || bufferSize < 1)
        return;
    // Staged in a separate vector so the caller's buffer changes only once the value is known to
    // fit; a value longer than bufferSize makes the query fail and the default is used.
    std::vector<char> stored(static_cast<std::size_t>(bufferSize));
    DWORD size = static_cast<DWORD>(bufferSize);
    if (RegQueryValueExA(m_key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(stored.data()), &size) ==
        ERROR_SUCCESS) {
        // A value without a terminator of its own still needs room for one.
        const std::size_t length = strnlen(stored.data(), size);
        // For bufferSize 8, a stored value of 8 characters without its own terminator has length 8
        // and falls back to the default.
        if (length < static_cast<std::size_t>(bufferSize)) {
            std::memcpy(buffer, stored.data(), length);
            buffer[length] = '\0';
            return;
        }
    }
    CopyTerminated(buffer, bufferSize, defaultText != nullptr ? defaultText : "");
}

bool CHfcPreferences::WriteDword(const char* name, std::uint32_t value)
{
    if (m_key == nullptr)
        return false;
    BYTE bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    return !Failed(RegSetValueExA(m_key, name, 0, REG_DWORD, bytes, sizeof bytes));
}

bool CHfcPreferences::WriteString(const char* name, const char* text)
{
    if (m_key == nullptr)
        return false;
    const char* stored = text != nullptr ? text : "";
    // The size includes the terminating zero, so reading it back with ReadString finds the end
    // within the stored bytes.
    return !Failed(RegSetValueExA(m_key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(stored),
                                  static_cast<DWORD>(std::strlen(stored) + 1)));
}
