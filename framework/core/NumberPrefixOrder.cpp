#include "framework/core/NumberPrefixOrder.h"

#include <cstddef>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The run of digits at `pos`, without leading zeros, moving `pos` past it. An empty run is 0.
std::string_view ReadNumber(std::string_view name, std::size_t& pos) {
    std::size_t start = pos;
    while (pos < name.size() && IsDigit(name[pos]))
        ++pos;
    std::size_t first = start;
    while (first < pos && name[first] == '0')
        ++first;
    return name.substr(first, pos - first);
}

// Compares two digit runs without leading zeros by value, however long they are.
int CompareNumbers(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool At(std::string_view name, std::size_t pos, char c) {
    return pos < name.size() && name[pos] == c;
}

}  // namespace

bool IsNumberPrefixed(std::string_view name) {
    return !name.empty() && IsDigit(name.front());
}

int CompareNumberPrefixes(std::string_view a, std::string_view b) {
    const bool aNumbered = IsNumberPrefixed(a), bNumbered = IsNumberPrefixed(b);
    if (!aNumbered || !bNumbered) return aNumbered == bNumbered ? 0 : (aNumbered ? 1 : -1);
    std::size_t pa = 0, pb = 0;
    while (true) {
        int c = CompareNumbers(ReadNumber(a, pa), ReadNumber(b, pb));
        if (c != 0) return c;
        if (At(a, pa, '.')) {
            ++pa;
            if (At(b, pb, '.')) ++pb;
        } else if (At(b, pb, '.')) {
            ++pb;
        } else {
            return 0;
        }
    }
}
