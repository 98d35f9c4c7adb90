#pragma once
// STRING, the selection's oldest text type, is ISO Latin-1.
#include <string>

namespace platform::detail {

// A character Latin-1 lacks becomes '?'.
std::string Latin1FromUtf8(const std::string& utf8);
std::string Utf8FromLatin1(const std::string& latin1);

}  // namespace platform::detail
