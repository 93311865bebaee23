/*
 * Formats and parses date-times through one shared tokenizer. Tokenize expands a standard letter
 * into its full pattern and splits the pattern into fields and literal text. FormatDateTime
 * appends the text of each token, while ParseDateTimeExact matches the tokens in turn against the
 * input. What is read is gathered in ParsedFields, and Build combines and checks it at the end,
 * since some fields depend on others, such as the hour and its AM/PM mark. A bad pattern throws
 * std::invalid_argument; input that doesn't fit the pattern gives an empty optional.
 */
#include "platform/text/DateTimeText.h"

#include <array>
#include <stdexcept>
#include <vector>

namespace platform {

namespace {

// Indexed by DayOfWeek, so the order has to start with Sunday as the enum does.
constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 7> kDayAbbreviations = {"Sun", "Mon", "Tue", "Wed",
                                                               "Thu", "Fri", "Sat"};
// January is index 0, so writing subtracts 1 from the month and reading adds it back.
constexpr std::array<std::string_view, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 12> kMonthAbbreviations = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr int kMaxFractionDigits = 7;

[[noreturn]] void ThrowBadFormat(std::string_view format, std::string_view why) {
    throw std::invalid_argument("Date-time format \"" + std::string(format) + "\": " + std::string(why));
}

// The pattern a standard (one-letter) format stands for in the invariant culture.
std::string_view StandardPattern(char letter, std::string_view format) {
    switch (letter) {
        case 'd':
            return "MM/dd/yyyy";
        case 'D':
            return "dddd, dd MMMM yyyy";
        case 'f':
            return "dddd, dd MMMM yyyy HH:mm";
        case 'F':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g':
            return "MM/dd/yyyy HH:mm";
        case 'G':
            return "MM/dd/yyyy HH:mm:ss";
        case 'M':
        case 'm':
            return "MMMM dd";
        case 'O':
        case 'o':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'R':
        case 'r':
            // Without the quotes, the M of GMT would be read as a month field.
            return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't':
            return "HH:mm";
        case 'T':
            return "HH:mm:ss";
        case 'u':
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'Y':
        case 'y':
            return "yyyy MMMM";
        default:
            ThrowBadFormat(format, "not a standard date-time format");
    }
}

// One piece of a pattern: a field (a letter repeated `count` times) or literal text.
struct Token {
    char letter = '\0';  // '\0' for literal text
    int count = 0;
    std::string literal;
};

bool IsFieldLetter(char c) {
    switch (c) {
        case 'd':
        case 'f':
        case 'F':
        case 'g':
        case 'h':
        case 'H':
        case 'K':
        case 'm':
        case 'M':
        case 's':
        case 't':
        case 'y':
        case 'z':
            return true;
        default:
            return false;
    }
}

// Neighbouring literals are joined into one token, so the quoted and plain characters between two
// fields are written or compared in one step.
void AddLiteral(std::vector<Token>& tokens, std::string_view text) {
    if (tokens.empty() || tokens.back().letter != '\0') tokens.push_back(Token{});
    tokens.back().literal.append(text);
}

std::vector<Token> Tokenize(std::string_view format) {
    // An empty format becomes "G" first, so that the next line expands it. The length is tested
    // once, before the loop: "%d" has two characters and therefore stays a custom pattern.
    if (format.empty()) format = "G";
    if (format.size() == 1) format = StandardPattern(format[0], format);
    std::vector<Token> tokens;
    const std::string_view original = format;
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        if (IsFieldLetter(c)) {
            std::size_t end = i + 1;
            // K forms no runs: "KK" gives two tokens.
            if (c != 'K') {
                while (end < format.size() && format[end] == c)
                    ++end;
            }
            const int count = static_cast<int>(end - i);
            if ((c == 'f' || c == 'F') && count > kMaxFractionDigits) {
                ThrowBadFormat(original, "more than seven fraction digits");
            }
            if (c == 'z') ThrowBadFormat(original, "time-zone offsets are not supported");
            tokens.push_back(Token{c, count, {}});
            i = end;
        } else if (c == '\'' || c == '"') {
            std::string text;
            std::size_t j = i + 1;
            // Inside quotes a backslash takes the next character as it is, even the closing quote.
            // A backslash at the very end leaves j at the size, so the test below reports
            // unterminated text.
            for (; j < format.size() && format[j] != c; ++j) {
                if (format[j] == '\\') {
                    if (++j == format.size()) break;
                }
                text += format[j];
            }
            if (j >= format.size()) ThrowBadFormat(original, "unterminated quoted text");
            AddLiteral(tokens, text);
            i = j + 1;
        } else if (c == '\\') {
            if (i + 1 >= format.size()) ThrowBadFormat(original, "\"\\\" at the end");
            AddLiteral(tokens, format.substr(i + 1, 1));
            i += 2;
        } else if (c == '%') {
            // "%d" is the one-letter custom pattern "d", not the standard format.
            if (i + 1 >= format.size() || format[i + 1] == '%') ThrowBadFormat(original, "misplaced \"%\"");
            // Drops just the '%'; the character after it is handled on the next round like any
            // other.
            ++i;
        } else {
            AddLiteral(tokens, format.substr(i, 1));
            ++i;
        }
    }
    return tokens;
}

// Pads with zeros but doesn't shorten: 2024 with a minimum of 3 stays 2024.
void AppendNumber(std::string& out, int value, int minDigits) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < minDigits) {
        out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
    }
    out += digits;
}

// The first `count` of the seven fraction digits of the second.
int FractionDigits(int millisecond, int count) {
    // 123 ms becomes 1,230,000; a count of 2 divides that five times and leaves 12. Digits are cut
    // off, not rounded. Leading zeros are lost, so callers pad to the same count: 5 ms with a
    // count of 3 gives 5 here and 005 in the text.
    int fraction = millisecond * 10000;
    for (int i = count; i < kMaxFractionDigits; ++i)
        fraction /= 10;
    return fraction;
}

// Relies on the validity check in FormatDateTime, because the month is used as an array index
// without a test of its own.
void AppendField(std::string& out, const DateTime& value, const Token& token) {
    const int count = token.count;
    const int twoAtMost = count < 2 ? count : 2;
    switch (token.letter) {
        case 'd':
            if (count <= 2) {
                AppendNumber(out, value.day, count);
            } else {
                const auto day = static_cast<std::size_t>(value.GetDayOfWeek());
                out += count == 3 ? kDayAbbreviations[day] : kDayNames[day];
            }
            break;
        case 'M':
            if (count <= 2) {
                AppendNumber(out, value.month, count);
            } else {
                const auto month = static_cast<std::size_t>(value.month - 1);
                out += count == 3 ? kMonthAbbreviations[month] : kMonthNames[month];
            }
            break;
        case 'y':
            if (count <= 2) {
                // For 2005 the remainder is 5, written as 05 by "yy" and as 5 by "y".
                AppendNumber(out, value.year % 100, count);
            } else {
                AppendNumber(out, value.year, count);
            }
            break;
        case 'h':
            // Hours 0 and 12 both show as 12, and 15 shows as 3.
            AppendNumber(out, value.hour % 12 == 0 ? 12 : value.hour % 12, twoAtMost);
            break;
        case 'H':
            AppendNumber(out, value.hour, twoAtMost);
            break;
        case 'm':
            AppendNumber(out, value.minute, twoAtMost);
            break;
        case 's':
            AppendNumber(out, value.second, twoAtMost);
            break;
        case 'f':
            AppendNumber(out, FractionDigits(value.millisecond, count), count);
            break;
        case 'F': {
            std::string digits;
            AppendNumber(digits, FractionDigits(value.millisecond, count), count);
            // 120 ms under "FFF" starts as 120 and ends as 12.
            while (!digits.empty() && digits.back() == '0')
                digits.pop_back();
            if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();  // no fraction, no point
            out += digits;
            break;
        }
        case 't': {
            const std::string_view designator = value.hour < 12 ? "AM" : "PM";
            out += count == 1 ? designator.substr(0, 1) : designator;
            break;
        }
        case 'g':
            out += "A.D.";
            break;
        case 'K':
            break;  // no time zone
        default:
            break;
    }
}

// Reading side.

class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}
    bool AtEnd() const { return pos_ == text_.size(); }

    // Exactly `minDigits`..`maxDigits` decimal digits.
    std::optional<int> Digits(int minDigits, int maxDigits) {
        // Takes as many digits as it may without regard to the next token. Under "Hmm", the text
        // 930 gives 93 to H, and mm then fails on the single digit left. The position has already
        // moved when this fails, so a caller can't go back and try another reading.
        int value = 0;
        int read = 0;
        while (read < maxDigits && pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            value = value * 10 + (text_[pos_++] - '0');
            ++read;
        }
        // Kept apart from the value because leading zeros vanish in it: 5 and 005 both read as 5
        // but are different fractions.
        lastDigitCount_ = read;
        if (read < minDigits) return std::nullopt;
        return value;
    }
    // How many digits the last Digits() call read.
    int LastDigitCount() const { return lastDigitCount_; }

    // Letter case must match here, unlike in Name. If the text ends early, substr gives a shorter
    // piece, which compares unequal.
    bool Literal(std::string_view literal) {
        if (text_.substr(pos_, literal.size()) != literal) return false;
        pos_ += literal.size();
        return true;
    }

    // The index of the name that the text continues with, in any letter case.
    template <std::size_t N>
    std::optional<int> Name(const std::array<std::string_view, N>& names) {
        // No name in these lists begins with another from the same list, so the first match is the
        // right one. "March" read as an abbreviation matches "Mar" and leaves "ch" for the next
        // token.
        for (std::size_t i = 0; i < N; ++i) {
            if (EqualsIgnoringCase(text_.substr(pos_, names[i].size()), names[i])) {
                pos_ += names[i].size();
                return static_cast<int>(i);
            }
        }
        return std::nullopt;
    }

  private:
    static bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (Lower(a[i]) != Lower(b[i])) return false;
        }
        return true;
    }
    // Folds ASCII letters only, whatever the locale.
    static char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

    std::string_view text_;
    std::size_t pos_ = 0;
    int lastDigitCount_ = 0;
};

// Sets a field once; a second, different value for it fails the parse.
bool Assign(std::optional<int>& field, std::optional<int> value) {
    // An empty value fails too, which lets ReadField pass the reader's result straight in.
    if (!value || (field && *field != *value)) return false;
    field = value;
    return true;
}

// The optionals tell a field that was not read from one that is 0. Both hour forms are held until
// Build because the AM/PM mark may come before or after the hour. pm is the index into the
// designators: 0 for AM, 1 for PM.
struct ParsedFields {
    std::optional<int> year, month, day, hour, hour12, minute, second, fraction, dayOfWeek, pm;
    int fractionDigits = 0;
};

bool ReadField(Reader& reader, const Token& token, ParsedFields& f) {
    const int count = token.count;
    const int fixedWidth = count == 1 ? 1 : 2;  // "d" takes one or two digits, "dd" two
    const int maxWidth = 2;
    switch (token.letter) {
        case 'd':
            if (count <= 2) return Assign(f.day, reader.Digits(fixedWidth, maxWidth));
            return Assign(f.dayOfWeek, count == 3 ? reader.Name(kDayAbbreviations) : reader.Name(kDayNames));
        case 'M':
            if (count <= 2) return Assign(f.month, reader.Digits(fixedWidth, maxWidth));
            {
                const std::optional<int> index =
                    count == 3 ? reader.Name(kMonthAbbreviations) : reader.Name(kMonthNames);
                return Assign(f.month, index ? std::optional<int>(*index + 1) : std::nullopt);
            }
        case 'y': {
            // Takes exactly as many digits as there are letters, so under "yyyy" the year 24 must
            // be written 0024.
            if (count > 2) return Assign(f.year, reader.Digits(count, count));
            std::optional<int> year = reader.Digits(fixedWidth, maxWidth);
            // 0 to 49 fall in the 2000s and 50 to 99 in the 1900s: 49 is 2049, 50 is 1950.
            if (year) *year += *year < 50 ? 2000 : 1900;
            return Assign(f.year, year);
        }
        case 'h':
            return Assign(f.hour12, reader.Digits(count == 1 ? 1 : 2, maxWidth));
        case 'H':
            return Assign(f.hour, reader.Digits(count == 1 ? 1 : 2, maxWidth));
        case 'm':
            return Assign(f.minute, reader.Digits(count == 1 ? 1 : 2, maxWidth));
        case 's':
            return Assign(f.second, reader.Digits(count == 1 ? 1 : 2, maxWidth));
        case 'f':
        case 'F': {
            // "f" demands its full count of digits, while "F" accepts fewer or none, as trailing
            // zeros are dropped when writing it.
            std::optional<int> digits = reader.Digits(token.letter == 'f' ? count : 0, count);
            f.fractionDigits = reader.LastDigitCount();
            return Assign(f.fraction, digits);
        }
        case 't': {
            static constexpr std::array<std::string_view, 2> kLong = {"AM", "PM"};
            static constexpr std::array<std::string_view, 2> kShort = {"A", "P"};
            return Assign(f.pm, count == 1 ? reader.Name(kShort) : reader.Name(kLong));
        }
        case 'g':
            return reader.Literal("A.D.");
        case 'K':
            return true;  // no time zone is kept, so none is read
        default:
            return false;
    }
}

std::optional<DateTime> Build(const ParsedFields& f) {
    // Fields that were not read keep their defaults, so a time alone is dated 01/01/0001.
    DateTime result;
    if (f.year) result.year = *f.year;
    if (f.month) result.month = *f.month;
    if (f.day) result.day = *f.day;
    if (f.minute) result.minute = *f.minute;
    if (f.second) result.second = *f.second;
    if (f.hour12) {
        // A 12-hour clock: 12 AM is midnight; without a designator the hour stands as written.
        if (*f.hour12 > 12) return std::nullopt;
        int hour = *f.hour12;
        // The remainder turns 12 into 0 before the half-day is added: 12 AM gives 0, 12 PM gives
        // 12 and 3 PM gives 15.
        if (f.pm) hour = hour % 12 + (*f.pm == 1 ? 12 : 0);
        // With both clocks in the pattern, the two hours must agree.
        if (f.hour && *f.hour != hour) return std::nullopt;
        result.hour = hour;
    } else if (f.hour) {
        // The 24-hour value stands by itself and the designator is merely checked against it: 15
        // with AM fails.
        if (f.pm && (*f.pm == 1) != (*f.hour >= 12)) return std::nullopt;
        result.hour = *f.hour;
    } else if (f.pm && *f.pm == 1) {
        // PM without an hour means noon; AM without one leaves the default midnight.
        result.hour = 12;
    }
    if (f.fraction) {
        int fraction = *f.fraction;  // in units of 10^-fractionDigits seconds
        // At most one of these loops does anything: 5 read as one digit becomes 500 ms, and
        // 1234567 read as seven is cut to 123 ms.
        for (int i = f.fractionDigits; i < 3; ++i)
            fraction *= 10;
        for (int i = 3; i < f.fractionDigits; ++i)
            fraction /= 10;
        result.millisecond = fraction;
    }
    // Catches what the digit widths let through, such as 31 April or hour 25. It has to come
    // before the weekday comparison, because GetDayOfWeek is meaningful for valid values only.
    if (!result.IsValid()) return std::nullopt;
    if (f.dayOfWeek && static_cast<int>(result.GetDayOfWeek()) != *f.dayOfWeek) return std::nullopt;
    return result;
}

}  // namespace

std::string ToText(const DateTime& value) {
    return FormatDateTime(value, "G");
}

std::string FormatDateTime(const DateTime& value, std::string_view format) {
    // Comes before the validity check, so a bad pattern is the error reported when the value is
    // invalid as well.
    const std::vector<Token> tokens = Tokenize(format);
    if (!value.IsValid()) throw std::invalid_argument("FormatDateTime: not a valid date-time");
    std::string out;
    for (const Token& token : tokens) {
        if (token.letter == '\0') {
            out += token.literal;
        } else {
            AppendField(out, value, token);
        }
    }
    return out;
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
    // Either attempt must use up the whole text, so a date followed by a malformed time fails both
    // patterns instead of losing its time.
    if (std::optional<DateTime> full = ParseDateTimeExact(text, "MM/dd/yyyy HH:mm:ss")) return full;
    return ParseDateTimeExact(text, "MM/dd/yyyy");
}

std::optional<DateTime> ParseDateTimeExact(std::string_view text, std::string_view format) {
    // A faulty pattern throws from here whatever the text is; from then on a mismatch just returns
    // an empty optional.
    const std::vector<Token> tokens = Tokenize(format);
    Reader reader(text);
    ParsedFields fields;
    for (const Token& token : tokens) {
        const bool ok =
            token.letter == '\0' ? reader.Literal(token.literal) : ReadField(reader, token, fields);
        if (!ok) return std::nullopt;
    }
    // Text left over after the last token, even a single space, fails the parse.
    if (!reader.AtEnd()) return std::nullopt;
    return Build(fields);
}

}  // namespace platform
