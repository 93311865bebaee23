#pragma once
// Ordering of start-up objects by the number their names begin with: unnumbered names first
// (all equal), then "1 Setup" = "1.0 Setup" < "1.2 Login" < "1.10 Friends" < "2 Store".

#include <string_view>

// True when the name's first character is a decimal digit.
bool IsNumberPrefixed(std::string_view name);

// Negative, zero or positive as `a` sorts before, with or after `b`.
int CompareNumberPrefixes(std::string_view a, std::string_view b);
