#pragma once
// Custom numeric format strings ("0.0", "#,##0", "0.##", "00", "0.00E+00", "0.0 'KB'", ...) in the
// invariant culture.

#include <string>
#include <string_view>

#include "platform/text/DecimalDigits.h"

namespace platform {

// Lays `number` out after the pattern `format`: "0" (a digit or zero), "#" (a digit if any), the
// first "." (decimal point), "," (groups of three between digit placeholders; directly before the
// point or at the end, divides by 1000 each), "%" (× 100, percent sign), "‰" (× 1000), "E+0"/"E-0"/
// "E0" (exponent), "\" (next character as it is), '...' and "..." (literal text); anything else is
// copied. Digits are rounded half away from zero to the placeholders. `floatingPoint` keeps the
// minus sign of a negative value that rounds to zero (as the runtime does; integers have no -0).
// Throws std::invalid_argument for a ';' (pattern sections are not supported).
std::string FormatCustomNumber(DecimalDigits number, bool floatingPoint, std::string_view format);

}  // namespace platform
