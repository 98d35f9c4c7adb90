#pragma once
// Named numbers and texts under one key of the current user's registry.
// Nothing throws: reads fall back to their defaults and writes do nothing
// while no key is open.
#include <platform/registry.h>

#include <cstdint>

class CHfcPreferences
{
public:
    CHfcPreferences() = default;
    CHfcPreferences(const CHfcPreferences&) = delete;
    CHfcPreferences& operator=(const CHfcPreferences&) = delete;
    virtual ~CHfcPreferences();

    // Opens the sub-key of the current user's hive for reading and writing,
    // creating it when needed.
    bool Open(const char* subKeyPath);
    // Opens an existing sub-key for reading only.
    bool OpenForReading(const char* subKeyPath);
    // Closes the key, which keeps what was written to it; false when that
    // failed (the disk full, the folder taken away).
    bool Close();
    // The registry's code for the last open, write or close that failed.
    LONG GetLastFailure() const { return m_lastError; }

    // The default unless exactly 4 bytes are stored under the name.
    std::uint32_t ReadDword(const char* name, std::uint32_t defaultValue) const;
    // With no key open the buffer is left as it was. Otherwise it receives
    // the stored text, or the default when the value is missing or does not
    // fit; the result is always terminated within bufferSize.
    void ReadString(const char* name, char* buffer, int bufferSize, const char* defaultText) const;

    // Each answers whether the value was stored.
    bool WriteDword(const char* name, std::uint32_t value);
    // Stores the text with its terminating zero.
    bool WriteString(const char* name, const char* text);

private:
    bool Failed(LONG result);

    HKEY m_key = nullptr;
    LONG m_lastError = ERROR_SUCCESS;
};
