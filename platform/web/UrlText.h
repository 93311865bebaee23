#pragma once
// URL escaping as the engine does it: unreserved characters (A-Z a-z 0-9 - _ . ~) stay, every
// other byte of the UTF-8 text becomes %XX (upper-case hex).

#include <string>
#include <string_view>

namespace platform {

std::string UrlEscape(std::string_view text);
// Turns each %XX back into its byte; a "%" not followed by two hex digits stays as it is, and
// "+" stays "+" (it is only a space inside form bodies).
std::string UrlUnescape(std::string_view text);
// True for NUL and every other control character (below 0x20, and 0x7F): such a URL is refused.
bool HasControlCharacters(std::string_view text);

}  // namespace platform
