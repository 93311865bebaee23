/*
 * Measures, cuts, pads and converts text by UTF-16 code units while the text itself stays UTF-8.
 * UTF-8 input is read through DecodeAt, which moves on by at least one byte even in malformed
 * text, and UnitsOf turns a decoded value into one or two units. Cutting and padding measure the
 * text with Utf16Length first and then work on the bytes. AppendUtf8 is the shared encoder for
 * single values. No state is kept between calls.
 */
#include "platform/text/Utf16.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct CodePoint {
    char32_t value;
    std::size_t bytes;  // bytes of UTF-8 it took
};

// Decodes the code point at `index`; an invalid, overlong, surrogate or truncated sequence gives
// U+FFFD for its first byte only, so decoding goes on with the next byte.
CodePoint DecodeAt(std::string_view text, std::size_t index) {
    // The cast matters where char is signed: a byte from 0x80 up would turn negative and pass the
    // ASCII test below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(index);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t value = 0;
    // The smallest value that needs this sequence length; anything lower is overlong. The bytes C0
    // 80 decode to 0, below 0x80, and are refused.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1Fu;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0Fu;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07u;
        minimum = 0x10000;
    } else {
        return {kReplacement, 1};
    }
    // Checked before the continuation bytes are read, so the loop stays inside the text.
    if (index + length > text.size()) return {kReplacement, 1};
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(index + i);
        if ((next & 0xC0) != 0x80) return {kReplacement, 1};
        // Each continuation byte adds six low bits: C3 A9 starts with 3 and becomes (3 << 6) |
        // 0x29 = 0xE9.
        value = (value << 6) | (next & 0x3Fu);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {kReplacement, 1};
    return {value, length};
}

std::size_t UnitsOf(char32_t value) {
    return value >= 0x10000 ? 2 : 1;
}

// Expects a value up to 0x10FFFF that is not a surrogate and does not check it; callers reject or
// replace surrogates first. U+20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t value) {
    if (value < 0x80) {
        out += static_cast<char>(value);
    } else if (value < 0x800) {
        out += static_cast<char>(0xC0 | (value >> 6));
        out += static_cast<char>(0x80 | (value & 0x3F));
    } else if (value < 0x10000) {
        out += static_cast<char>(0xE0 | (value >> 12));
        out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (value & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (value >> 18));
        out += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (value & 0x3F));
    }
}

std::string Padding(std::size_t units, char32_t padding) {
    // One copy must count as exactly one unit, so that `units` copies fill the gap exactly.
    if (padding >= 0x10000 || (padding >= 0xD800 && padding <= 0xDFFF)) {
        throw std::invalid_argument("Padding must be a single UTF-16 code unit");
    }
    std::string one;
    AppendUtf8(one, padding);
    std::string out;
    out.reserve(one.size() * units);
    for (std::size_t i = 0; i < units; ++i)
        out += one;
    return out;
}

}  // namespace

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const CodePoint cp = DecodeAt(utf8, i);
        units += UnitsOf(cp.value);
        i += cp.bytes;
    }
    return units;
}

std::string Utf16Substring(std::string_view utf8, std::size_t start, std::size_t length) {
    const std::size_t total = Utf16Length(utf8);
    // Subtracting after the first test avoids the overflow that start + length could have, so
    // `end` below cannot wrap.
    if (start > total || length > total - start) {
        throw std::out_of_range("Utf16Substring: range [" + std::to_string(start) + ", +" +
                                std::to_string(length) + ") outside a text of " + std::to_string(total) +
                                " code units");
    }
    const std::size_t end = start + length;
    std::string out;
    std::size_t unit = 0;
    for (std::size_t i = 0; i < utf8.size() && unit < end;) {
        const CodePoint cp = DecodeAt(utf8, i);
        const std::size_t units = UnitsOf(cp.value);
        // A pair with only one unit inside the range fails one of these two tests. In "a",
        // U+1F600, "b" the pair holds units 1 and 2, so start 2 with length 2 gives U+FFFD and
        // then "b".
        const bool firstIn = unit >= start;
        const bool lastIn = unit + units <= end;
        if (firstIn && lastIn) {
            // One byte with this value means a malformed byte, since a real U+FFFD takes three.
            // The replacement is written out so that the result is valid UTF-8.
            if (cp.value == kReplacement && cp.bytes == 1) {
                AppendUtf8(out, kReplacement);
            } else {
                out.append(utf8.substr(i, cp.bytes));
            }
        } else if (std::max(unit, start) < std::min(unit + units, end)) {
            AppendUtf8(out, kReplacement);  // one half of a surrogate pair
        }
        unit += units;
        i += cp.bytes;
    }
    return out;
}

std::string Utf16Substring(std::string_view utf8, std::size_t start) {
    const std::size_t total = Utf16Length(utf8);
    if (start > total) return Utf16Substring(utf8, start, 0);  // throws with the range in the message
    return Utf16Substring(utf8, start, total - start);
}

std::string PadLeft(std::string_view utf8, std::size_t totalWidth, char32_t padding) {
    const std::size_t length = Utf16Length(utf8);
    // The width is compared before the subtraction because the unsigned difference would wrap for
    // a longer text.
    std::string out = length < totalWidth ? Padding(totalWidth - length, padding) : std::string();
    out.append(utf8);
    return out;
}

std::string PadRight(std::string_view utf8, std::size_t totalWidth, char32_t padding) {
    const std::size_t length = Utf16Length(utf8);
    std::string out(utf8);
    if (length < totalWidth) out += Padding(totalWidth - length, padding);
    return out;
}

std::u16string ToUtf16(std::string_view utf8) {
    std::u16string out;
    // The byte count is an upper bound: one to three bytes give one unit, four give two.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const CodePoint cp = DecodeAt(utf8, i);
        if (cp.value >= 0x10000) {
            // For U+1F600, v is 0xF600: its upper ten bits 0x3D give D83D and its lower ten bits
            // 0x200 give DE00.
            const char32_t v = cp.value - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp.value);
        }
        i += cp.bytes;
    }
    return out;
}

std::string FromUtf16(std::u16string_view utf16) {
    std::string out;
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char32_t unit = utf16[i];
        // A high surrogate pairs only with a low one right after it. Otherwise it is replaced
        // alone, and the next unit is judged on its own.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (utf16[i + 1] - 0xDC00u));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace platform
