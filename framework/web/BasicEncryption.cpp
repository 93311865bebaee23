/*
 * Turns text into a string of key letters and back. Each UTF-16 unit, from last to first, gets its
 * index and an addend added and is split into four hex digits; noise digits are mixed in, the
 * sequence is reversed and each digit becomes the key letter at that index. The immediate calls do
 * this in one go, while the routines work in stages with waits between and report through a
 * callback. Both share the cached settings, loaded on first use, and the noise state.
 */
#include "framework/web/BasicEncryption.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "framework/web/BasicEncryptionSettings.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/data/Resources.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/text/Utf16.h"

namespace {

constexpr int kMaxUnit = 0xFFFF;

// While valid is false the key is empty and must not be indexed.
struct Settings {
    std::string key;
    int addend = 0;
    bool valid = false;
};

std::optional<Settings>& CachedSettings() {
    static std::optional<Settings> settings;
    return settings;
}

// While this holds a function, NextNoise takes its digits from there and leaves the generator and
// pending bits untouched.
BasicEncryption::NoiseSource& NoiseOverride() {
    static BasicEncryption::NoiseSource source;
    return source;
}

// Its own generator, seeded once from the engine's: the shared one locks on every draw, which
// would dominate the cost of scrambling.
std::optional<platform::RandomGenerator>& NoiseGenerator() {
    static std::optional<platform::RandomGenerator> generator;
    return generator;
}

// Noise digits come eight to a draw.
struct NoiseBits {
    std::uint32_t bits = 0;
    int left = 0;
};

NoiseBits& PendingNoise() {
    static NoiseBits pending;
    return pending;
}

// The pending digits must go together with the generator that drew them, or they would be used up
// before a newly seeded one is asked. Clearing the settings makes the next use load the asset
// again.
const bool kResetRegistered = platform::StaticReset::Register([] {
    CachedSettings().reset();
    NoiseOverride() = nullptr;
    NoiseGenerator().reset();
    PendingNoise() = NoiseBits{};
});

const Settings& CurrentSettings() {
    std::optional<Settings>& cached = CachedSettings();
    if (cached) return *cached;
    // Stored before the load, so that a failure is remembered too: the error is logged once and
    // later calls get the same unusable settings until the reset.
    cached.emplace();
    auto* asset = platform::Resources::Load<BasicEncryptionSettings>(BasicEncryptionSettings::RESOURCE_NAME);
    if (asset == nullptr) {
        platform::Log::Error(BasicEncryption::LOG_TAG, std::string("The settings \"") +
                                                           BasicEncryptionSettings::RESOURCE_NAME +
                                                           "\" are missing; nothing is scrambled");
        return *cached;
    }
    if (!BasicEncryption::IsEncryptionKeyValid(asset->_key) || asset->_addend < 0 ||
        asset->_addend > kMaxUnit) {
        // The values themselves stay out of the log.
        platform::Log::Error(
            BasicEncryption::LOG_TAG,
            std::string("The settings \"") + BasicEncryptionSettings::RESOURCE_NAME +
                "\" need a key of 16 distinct letters a-z and an addend 0-65535; nothing is scrambled");
        return *cached;
    }
    cached->key = asset->_key;
    cached->addend = asset->_addend;
    cached->valid = true;
    return *cached;
}

// Gives a digit 0-15. One 32-bit draw serves eight calls, lowest four bits first: bits ending in
// 0xA3 give 3, then 10.
int NextNoise(const BasicEncryption::NoiseSource& source, NoiseBits& pending) {
    if (source) return source() & 0xF;
    if (pending.left == 0) {
        std::optional<platform::RandomGenerator>& generator = NoiseGenerator();
        if (!generator) generator.emplace(platform::Random::Range(0, 0x7FFFFFFF));
        pending.bits = generator->NextUInt();
        pending.left = 8;
    }
    const int digit = static_cast<int>(pending.bits & 0xF);
    pending.bits >>= 4;
    --pending.left;
    return digit;
}

int NextNoise() {
    return NextNoise(NoiseOverride(), PendingNoise());
}

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

// One noise digit for every three digits, rounded down: 1 unit gives 4 + 1 = 5 characters, 2 give
// 8 + 2 = 10, 3 give 12 + 4 = 16.
std::size_t ScrambledLength(std::size_t units) {
    return 4 * units + (4 * units) / 3;
}

// Noise goes before digit 2 and every third digit after it.
bool IsNoiseBefore(std::size_t digit) {
    return digit >= 2 && (digit - 2) % 3 == 0;
}
// Noise sits at 2, 6, 10, ... of the reversed-back sequence.
bool IsNoisePosition(std::size_t position) {
    return position % 4 == 2;
}

// The key and addend to use, or none (with an error) when the settings or the override do not serve.
// The addend always comes from the settings.
std::optional<Settings> ChooseKey(const std::optional<std::string>& keyOverride) {
    const Settings& settings = CurrentSettings();
    // Unusable settings stop even a call with a good override. An empty override counts as none.
    if (!settings.valid) return std::nullopt;
    if (!keyOverride || keyOverride->empty()) return settings;
    if (!BasicEncryption::IsEncryptionKeyValid(*keyOverride)) {
        platform::Log::Error(BasicEncryption::LOG_TAG,
                             "The key given is not 16 distinct letters a-z; nothing is scrambled");
        return std::nullopt;
    }
    return Settings{*keyOverride, settings.addend, true};
}

// The position counts from the end of the text, since units are handled last to first: 0 is the
// last unit.
void LogTooLarge(std::size_t position) {
    platform::Log::Error(BasicEncryption::LOG_TAG, "Can not encrypt: the character at position " +
                                                       std::to_string(position) +
                                                       " plus its offset passes 65535");
}

void LogMalformed(const std::string& what) {
    platform::Log::Error(BasicEncryption::LOG_TAG, "Can not decrypt: " + what);
}

// Step 1 for one unit; false when the sum does not fit 4 digits.
bool GroupDigits(std::u16string_view units, std::size_t i, int addend, char* out) {
    // i must be below the number of units, and out needs room for four digit values, highest
    // first. For "AB" with addend 5, i = 0 gives 66 + 0 + 5 = 71 and i = 1 gives 65 + 1 + 5 = 71,
    // both stored as 0, 0, 4, 7.
    const long value = static_cast<long>(units[units.size() - 1 - i]) + static_cast<long>(i) + addend;
    if (value > kMaxUnit) return false;
    for (int d = 0; d < 4; ++d)
        out[d] = static_cast<char>((value >> (12 - 4 * d)) & 0xF);
    return true;
}

// For "AB" with addend 5 the digits 0 0 4 7 0 0 4 7 become 0 0 r 4 7 0 r 0 4 7 with noise r, and
// the text holds the key letters of 7 4 0 r 0 7 4 r 0 0. EncryptJob and both decoders rely on the
// same layout, so they have to change together.
std::optional<std::string> Scramble(std::u16string_view units, const std::string& key, int addend) {
    const std::size_t n = units.size();
    const std::size_t total = ScrambledLength(n);
    std::string out(total, '\0');
    // The sequence d0 d1 r d2 ... is written from the back, which is the reversal of step 3.
    char* back = out.data() + total;
    // Two digits come before the first noise digit and three before each later one, the places
    // IsNoiseBefore gives EncryptJob.
    int digitsBeforeNoise = 2;
    const BasicEncryption::NoiseSource& source = NoiseOverride();
    NoiseBits& pending = PendingNoise();
    for (std::size_t i = 0; i < n; ++i) {
        const long value = static_cast<long>(units[n - 1 - i]) + static_cast<long>(i) + addend;
        if (value > kMaxUnit) {
            LogTooLarge(i);
            return std::nullopt;
        }
        for (int shift = 12; shift >= 0; shift -= 4) {
            if (digitsBeforeNoise == 0) {
                *--back = key[static_cast<std::size_t>(NextNoise(source, pending))];
                digitsBeforeNoise = 3;
            }
            --digitsBeforeNoise;
            *--back = key[static_cast<std::size_t>((value >> shift) & 0xF)];
        }
    }
    return out;
}

// The noise-free digit values of a scrambled text (steps 1-3), or none when malformed.
std::optional<std::vector<int>> DigitsOf(std::string_view text, const std::string& key) {
    const std::size_t length = text.size();
    const std::size_t noise = (length + 1) / 4;  // positions 2, 6, ... below length
    const std::size_t digits = length - noise;
    // Both tests are needed: 11 characters leave 11 - 3 = 8 digits, a multiple of four, yet two
    // units make 10 characters, so 11 is refused.
    if (digits % 4 != 0 || ScrambledLength(digits / 4) != length) {
        LogMalformed("a scrambled text can not have " + std::to_string(length) + " characters");
        return std::nullopt;
    }
    std::vector<int> values;
    values.reserve(digits);
    for (std::size_t position = 0; position < length; ++position) {
        // Noise is skipped unread, so a character outside the key passes here.
        if (IsNoisePosition(position)) continue;
        const char c = text[length - 1 - position];
        // The key is tried first: a letter a-f found in the key stands for its index there, not
        // for its hex value.
        const std::size_t index = key.find(c);
        const int value =
            index != std::string::npos ? static_cast<int>(index) : HexValue(static_cast<unsigned char>(c));
        if (value < 0) {
            LogMalformed("a character is neither a key letter nor a hex digit");
            return std::nullopt;
        }
        values.push_back(value);
    }
    return values;
}

// Undoes GroupDigits: with addend 5, group 1 holding 0, 0, 4, 7 gives 71 - 1 - 5 = 65, the letter
// A. Four digits reach 65535 at most, so just a result below 0 has to be refused.
std::optional<char16_t> UnitOfGroup(const std::vector<int>& digits, std::size_t group, int addend) {
    long value = 0;
    for (std::size_t d = 0; d < 4; ++d)
        value = value * 16 + digits[4 * group + d];
    value -= static_cast<long>(group) + addend;
    if (value < 0) {
        LogMalformed("a group decodes below 0");
        return std::nullopt;
    }
    return static_cast<char16_t>(value);
}

std::optional<std::string> Unscramble(std::string_view text, const std::string& key, int addend) {
    std::optional<std::vector<int>> digits = DigitsOf(text, key);
    if (!digits) return std::nullopt;
    const std::size_t n = digits->size() / 4;
    std::u16string units(n, u'\0');
    for (std::size_t g = 0; g < n; ++g) {
        std::optional<char16_t> unit = UnitOfGroup(*digits, g, addend);
        if (!unit) return std::nullopt;
        // Group 0 came from the last unit, so the text fills from its end.
        units[n - 1 - g] = *unit;
    }
    return platform::FromUtf16(units);
}

}  // namespace

// Defined here so that the settings type is registered wherever the scrambler is linked.
void BasicEncryptionSettings::Reflect(platform::TypeBuilder<BasicEncryptionSettings>& type) {
    type.Field("_key", &BasicEncryptionSettings::_key).Field("_addend", &BasicEncryptionSettings::_addend);
}
VELM_DEFINE_TYPE(BasicEncryptionSettings, "BasicEncryptionSettings")

void BasicEncryption::Reflect(platform::TypeBuilder<BasicEncryption>&) {
    (void)kResetRegistered;
}
VELM_DEFINE_TYPE(BasicEncryption, "BasicEncryption")

BasicEncryption& BasicEncryption::Instance() {
    // A new object is made on first use, and again if the held Ref no longer tests true.
    if (instance) return *instance;
    platform::SceneObject& object = platform::SceneObject::Create("BasicEncryption");
    platform::DontDestroyOnLoad(object);
    BasicEncryption& created = object.AddComponent<BasicEncryption>();
    instance = platform::Ref<BasicEncryption>(&created);
    return created;
}

// Empty when the settings are missing or invalid; addend() is then 0.
std::string BasicEncryption::keyDefault() {
    return CurrentSettings().key;
}
int BasicEncryption::addend() {
    return CurrentSettings().addend;
}

// NextNoise keeps the low four bits of what the source returns; an empty function brings the
// generator back.
void BasicEncryption::SetNoiseSource(NoiseSource source) {
    NoiseOverride() = std::move(source);
}

// One letter stands for each hex digit. With a repeated letter key.find would give the first index
// for both digits, and decoding could not tell them apart.
bool BasicEncryption::IsEncryptionKeyValid(std::string_view key) {
    if (key.size() != 16) return false;
    bool seen[26] = {};
    for (char c : key) {
        // The range tests come first, which keeps c - 'a' inside seen.
        if (c < 'a' || c > 'z' || seen[c - 'a']) return false;
        seen[c - 'a'] = true;
    }
    return true;
}

std::string BasicEncryption::EncryptImmediateFast(const std::string& input,
                                                  const std::optional<std::string>& keyOverride) {
    // Empty input returns before the settings are touched, so it logs nothing.
    if (input.empty()) return {};
    const std::optional<Settings> chosen = ChooseKey(keyOverride);
    if (!chosen) return {};
    const std::u16string units = platform::ToUtf16(input);
    return Scramble(units, chosen->key, chosen->addend).value_or(std::string());
}

// Needs the key and addend the text was scrambled with, as the text carries neither. Malformed
// input gives an empty result.
std::string BasicEncryption::DecryptImmediateFast(const std::string& input,
                                                  const std::optional<std::string>& keyOverride) {
    if (input.empty()) return {};
    const std::optional<Settings> chosen = ChooseKey(keyOverride);
    if (!chosen) return {};
    return Unscramble(input, chosen->key, chosen->addend).value_or(std::string());
}

std::string BasicEncryption::encryptImmediate(const std::string& input) {
    return EncryptImmediateFast(input);
}

// idx counts from the end of the input, as in GroupDigits. The result is the bare group written
// with bases, before noise, reversal and key letters.
std::string BasicEncryption::GetEncryptedHexString(std::u16string_view input, int idx) {
    if (idx < 0 || static_cast<std::size_t>(idx) >= input.size()) return {};
    char group[4];
    if (!GroupDigits(input, static_cast<std::size_t>(idx), addend(), group)) return {};
    std::string text(4, '0');
    for (int d = 0; d < 4; ++d)
        text[static_cast<std::size_t>(d)] = bases[static_cast<int>(group[d])];
    return text;
}

// idx is the position of a group's first digit, so idx / 4 is the group's number: idx 4 reads
// positions 4 to 7 and subtracts 1 plus the addend.
std::optional<char16_t> BasicEncryption::GetDecryptedHexString(std::u16string_view input, int idx) {
    if (idx < 0 || static_cast<std::size_t>(idx) + 4 > input.size()) return std::nullopt;
    long value = 0;
    for (std::size_t d = 0; d < 4; ++d) {
        const int digit = HexValue(input[static_cast<std::size_t>(idx) + d]);
        if (digit < 0) return std::nullopt;
        value = value * 16 + digit;
    }
    value -= idx / 4 + addend();
    if (value < 0) return std::nullopt;
    return static_cast<char16_t>(value);
}

// Finds groups from the end of the first charCount units, but reads the digits inside a group left
// to right: with charCount 8, idx 0 starts at 4 and idx 4 starts at 0.
std::optional<char16_t> BasicEncryption::GetDecryptedHexString2(std::u16string_view buffer, int charCount,
                                                                int idx) {
    const int start = charCount - idx - 4;
    if (start < 0 || charCount > static_cast<int>(buffer.size())) return std::nullopt;
    long value = 0;
    for (int d = 0; d < 4; ++d) {
        const int digit = HexValue(buffer[static_cast<std::size_t>(start + d)]);
        if (digit < 0) return std::nullopt;
        value = value * 16 + digit;
    }
    value -= idx / 4 + addend();
    if (value < 0) return std::nullopt;
    return static_cast<char16_t>(value);
}

// A call made while busy starts nothing and hands the input back unchanged at once.
void BasicEncryption::encrypt(const std::string& input, ReturnFunction onComplete) {
    if (_isBusy) {
        platform::Log::Error(LOG_TAG, "Can not encrypt because busy!", this);
        if (onComplete) onComplete(input);
        return;
    }
    _isBusy = true;
    // Set before the routine starts, because a job with empty input or unusable settings finishes
    // without waiting. The flag is cleared before onComplete runs, so that callback may start
    // another job.
    returnOnEncryptionComplete = [this, onComplete = std::move(onComplete)](const std::string& result) {
        _isBusy = false;
        if (onComplete) onComplete(result);
    };
    StartRoutine(EncryptJob(input));
}

// Shares _isBusy with encrypt, so a running encryption turns this call away too.
void BasicEncryption::decrypt(const std::string& input, ReturnFunction onComplete) {
    if (_isBusy) {
        platform::Log::Error(LOG_TAG, "Can not decrypt because busy!", this);
        if (onComplete) onComplete(input);
        return;
    }
    _isBusy = true;
    returnOnDecryptionComplete = [this, onComplete = std::move(onComplete)](const std::string& result) {
        _isBusy = false;
        if (onComplete) onComplete(result);
    };
    StartRoutine(DecryptJob(input));
}

// The caller runs the returned job; its result goes to whatever callback
// returnOnEncryptionComplete holds at the end.
platform::Routine BasicEncryption::Encrypt(std::string input) {
    return Instance().EncryptJob(std::move(input));
}
platform::Routine BasicEncryption::Decrypt(std::string input) {
    return Instance().DecryptJob(std::move(input));
}

void BasicEncryption::Finish(ReturnFunction& completion, const std::string& result) {
    // Taken first: the callback may start the next job.
    ReturnFunction done = std::move(completion);
    // A moved-from std::function has an unspecified value, so it is emptied here, before done can
    // store a new callback in it.
    completion = nullptr;
    if (done) done(result);
}

// Gives the same text as Scramble for the same noise digits. The input is taken by value because
// the routine outlives the call that made it. Each exit calls Finish first, which lets encrypt's
// callback clear the busy flag.
platform::Routine BasicEncryption::EncryptJob(std::string input) {
    // At least 1, since a remainder by 0 is undefined. A threshold of 100 waits after items 0,
    // 100, 200 and so on in each stage.
    const std::size_t threshold = static_cast<std::size_t>(std::max(1, CHARACTER_THRESHOLD));
    // Empty input skips ChooseKey and gets a blank key, which is not indexed because the loops
    // below have no items.
    const std::optional<Settings> chosen =
        input.empty() ? std::optional<Settings>(Settings{}) : ChooseKey(std::nullopt);
    if (!chosen) {
        Finish(returnOnEncryptionComplete, {});
        co_return;
    }
    // Points into chosen, a copy in the routine's own frame, so a settings reset during a wait
    // does not disturb the job.
    const std::string* key = &chosen->key;
    const int add = chosen->addend;
    const std::u16string units = platform::ToUtf16(input);
    const std::size_t n = units.size();
    // Stage 1: the digits, one unit per item.
    std::vector<char> digits(4 * n);
    for (std::size_t i = 0; i < n; ++i) {
        if (!GroupDigits(units, i, add, &digits[4 * i])) {
            LogTooLarge(i);
            Finish(returnOnEncryptionComplete, {});
            co_return;
        }
        if (i % threshold == 0) {
            platform::WaitSeconds wait{0.f};
            co_await wait;
        }
    }
    // Stage 2: the noise, one digit per item.
    std::vector<char> sequence;
    sequence.reserve(ScrambledLength(n));
    for (std::size_t j = 0; j < digits.size(); ++j) {
        if (IsNoiseBefore(j)) sequence.push_back(static_cast<char>(NextNoise()));
        sequence.push_back(digits[j]);
        if (j % threshold == 0) {
            platform::WaitSeconds wait{0.f};
            co_await wait;
        }
    }
    // Stage 3: the reversal, one item each.
    std::vector<char> reversed(sequence.size());
    for (std::size_t k = 0; k < sequence.size(); ++k) {
        reversed[k] = sequence[sequence.size() - 1 - k];
        if (k % threshold == 0) {
            platform::WaitSeconds wait{0.f};
            co_await wait;
        }
    }
    // Stage 4: digits to key letters.
    std::string result(reversed.size(), '\0');
    for (std::size_t k = 0; k < reversed.size(); ++k) {
        result[k] = (*key)[static_cast<std::size_t>(reversed[k])];
        if (k % threshold == 0) {
            platform::WaitSeconds wait{0.f};
            co_await wait;
        }
    }
    Finish(returnOnEncryptionComplete, result);
}

platform::Routine BasicEncryption::DecryptJob(std::string input) {
    const std::size_t threshold = static_cast<std::size_t>(std::max(1, CHARACTER_THRESHOLD));
    const std::optional<Settings> chosen =
        input.empty() ? std::optional<Settings>(Settings{}) : ChooseKey(std::nullopt);
    if (!chosen) {
        Finish(returnOnDecryptionComplete, {});
        co_return;
    }
    const std::string* key = &chosen->key;
    const int add = chosen->addend;
    const std::size_t length = input.size();
    // Stage 1: key letters to digits (other characters stay).
    std::string mapped(length, '\0');
    for (std::size_t k = 0; k < length; ++k) {
        const std::size_t index = key->find(input[k]);
        // Key letters win over hex digits, as in DigitsOf; stage 3 reads both with HexValue.
        mapped[k] = index != std::string::npos ? bases[index] : input[k];
        if (k % threshold == 0) {
            platform::WaitSeconds wait{0.f};
            co_await wait;
        }
    }
    // Stage 2: the reversal.
    std::string reversed(length, '\0');
    for (std::size_t k = 0; k < length; ++k) {
        reversed[k] = mapped[length - 1 - k];
        if (k % threshold == 0) {
            platform::WaitSeconds wait{0.f};
            co_await wait;
        }
    }
    // Stage 3: the noise dropped.
    std::vector<int> digits;
    digits.reserve(length);
    for (std::size_t k = 0; k < length; ++k) {
        if (!IsNoisePosition(k)) {
            const int value = HexValue(static_cast<unsigned char>(reversed[k]));
            if (value < 0) {
                LogMalformed("a character is neither a key letter nor a hex digit");
                Finish(returnOnDecryptionComplete, {});
                co_return;
            }
            digits.push_back(value);
        }
        if (k % threshold == 0) {
            platform::WaitSeconds wait{0.f};
            co_await wait;
        }
    }
    // The length rule of DigitsOf, tested here after the characters, once the noise is gone.
    if (digits.size() % 4 != 0 || ScrambledLength(digits.size() / 4) != length) {
        LogMalformed("a scrambled text can not have " + std::to_string(length) + " characters");
        Finish(returnOnDecryptionComplete, {});
        co_return;
    }
    // Stage 4: groups to units, the last group giving the first unit.
    const std::size_t n = digits.size() / 4;
    std::u16string units(n, u'\0');
    for (std::size_t g = 0; g < n; ++g) {
        const std::optional<char16_t> unit = UnitOfGroup(digits, g, add);
        if (!unit) {
            Finish(returnOnDecryptionComplete, {});
            co_return;
        }
        units[n - 1 - g] = *unit;
        if (g % threshold == 0) {
            platform::WaitSeconds wait{0.f};
            co_await wait;
        }
    }
    Finish(returnOnDecryptionComplete, platform::FromUtf16(units));
}
