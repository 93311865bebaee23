#pragma once
// The layouts that the numeric format strings share, in the invariant culture: "." as decimal
// point, "," between groups of three digits, "-" as minus sign.

#include <string>

#include "platform/text/DecimalDigits.h"

namespace platform {

// The exponent part: `letter`, a sign ("+" only when `showPlus`), and at least `minDigits` digits.
void AppendExponent(std::string& out, int exponent, char letter, int minDigits, bool showPlus);

// Every integer digit, then `decimals` fraction digits (padded with zeros); `grouped` puts ","
// between groups of three integer digits. The digits must already be rounded; no sign is written.
void AppendFixed(std::string& out, const DecimalDigits& number, int decimals, bool grouped);

// d.ddd followed by an exponent of at least three digits, `significant` digits in all (no point
// for one digit). No sign is written.
void AppendScientific(std::string& out, const DecimalDigits& number, int significant, char letter);

// General format: the digits without trailing zeros, in scientific form (two exponent digits at
// least) when the decimal exponent is at least `maxDigits` or below -4, else in fixed form.
// No sign is written.
void AppendGeneral(std::string& out, const DecimalDigits& number, int maxDigits, char letter);

}  // namespace platform
