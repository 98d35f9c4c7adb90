#include "x11_latin1.h"

#include "../utf16.h"
#include "text.h"

namespace platform::detail {

std::string Latin1FromUtf8(const std::string& utf8)
{
    std::string latin1;
    for (char16_t unit : Utf8ToUtf16(utf8.c_str())) {
        // The second half of a surrogate pair was counted with the first.
        if (unit >= 0xDC00 && unit < 0xE000)
            continue;
        latin1.push_back(unit <= 0xFF ? static_cast<char>(unit) : '?');
    }
    return latin1;
}

std::string Utf8FromLatin1(const std::string& latin1)
{
    std::u16string wide(latin1.begin(), latin1.end());
    for (char16_t& unit : wide)
        unit = static_cast<unsigned char>(unit);
    return Utf16ToUtf8(wide.c_str());
}

}  // namespace platform::detail
