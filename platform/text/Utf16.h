#pragma once
// Text measured in UTF-16 code units, as the runtime that the design was written for counts
// characters: "é" is one unit, an emoji outside the Basic Multilingual Plane two. Text is UTF-8;
// a byte that is not part of valid UTF-8 counts as one unit and comes out as U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

std::size_t Utf16Length(std::string_view utf8);

// The code units [start, start + length) as UTF-8. Throws std::out_of_range when the range does not
// lie within the text. A surrogate pair cut in half leaves U+FFFD for the half that is kept.
std::string Utf16Substring(std::string_view utf8, std::size_t start, std::size_t length);
std::string Utf16Substring(std::string_view utf8, std::size_t start);

// The text with `padding` added in front of (PadLeft) or after (PadRight) it up to `totalWidth`
// code units; a longer text is returned as it is. `padding` must be a single code unit (below
// U+10000, not a surrogate), else std::invalid_argument.
std::string PadLeft(std::string_view utf8, std::size_t totalWidth, char32_t padding = U' ');
std::string PadRight(std::string_view utf8, std::size_t totalWidth, char32_t padding = U' ');

std::u16string ToUtf16(std::string_view utf8);
// Unpaired surrogates come out as U+FFFD.
std::string FromUtf16(std::u16string_view utf16);

}  // namespace platform
