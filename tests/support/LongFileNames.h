#pragma once
// File names of an exact length in bytes, as long as a Linux folder takes
// (255 bytes) or just longer, written in ASCII or in Japanese.
#include <cstddef>
#include <string>

namespace test_support {

// The longest name Linux file systems take.
constexpr std::size_t kLongestName = 255;

// `letter` (one character in UTF-8) repeated, then as many '_' as its
// width leaves over, then `extension`: `bytes` bytes in all.
inline std::string FileNameOfBytes(std::size_t bytes, const std::string& letter, const std::string& extension)
{
    const std::size_t room = bytes - extension.size();
    std::string name;
    for (std::size_t count = 0; count < room / letter.size(); ++count)
        name += letter;
    name.append(room % letter.size(), '_');
    return name + extension;
}

// A Japanese letter three bytes long in UTF-8 (U+97F3, "sound").
inline const std::string kJapaneseLetter = "\xE9\x9F\xB3";

}  // namespace test_support
