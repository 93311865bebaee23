#pragma once
// A reversible text scrambler (not cryptography): any text becomes lowercase letters of the key
// and back. Each UTF-16 code unit, read from the end, gets its position and the shared addend
// added and is written as 4 hex digits; a random digit goes before digit 2 and every third digit
// after it; the sequence is reversed and each digit v replaced by the key's letter v. A text of n
// units gives 4n + floor(4n / 3) letters.
//
// The key and addend come from the "BasicEncryptionSettings" resource and are never logged.
// Failures give an error and an empty result, never a throw:
// - a unit whose code plus position plus addend passes 65,535 does not fit 4 digits;
// - a text to unscramble whose length, letters or digits cannot come from scrambling;
// - missing or malformed settings.
//
// Asynchronous jobs run the same stages on the single instance, pausing one frame after the
// items whose stage index is a multiple of CHARACTER_THRESHOLD; one job runs at a time.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

class BasicEncryption : public platform::Component {
    VELM_OBJECT(BasicEncryption, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[BasicEncryption] ";
    static constexpr const char* bases = "0123456789ABCDEF";
    static inline int CHARACTER_THRESHOLD = 200;

    using ReturnFunction = std::function<void(const std::string&)>;
    // Gives a hex digit value 0 ... 15 for each noise position.
    using NoiseSource = std::function<int()>;

    ReturnFunction returnOnEncryptionComplete;
    ReturnFunction returnOnDecryptionComplete;
    bool _isBusy = false;

    // Created on first use on a scene object "BasicEncryption" that survives scene loads.
    static BasicEncryption& Instance();

    // The key from the settings; empty (with an error) when they are missing or malformed.
    static std::string keyDefault();
    static int addend();

    static std::string EncryptImmediateFast(const std::string& input,
                                            const std::optional<std::string>& keyOverride = std::nullopt);
    static std::string DecryptImmediateFast(const std::string& input,
                                            const std::optional<std::string>& keyOverride = std::nullopt);
    std::string encryptImmediate(const std::string& input);

    // While a job runs these log an error and call back at once with the input unchanged.
    void encrypt(const std::string& input, ReturnFunction onComplete);
    void decrypt(const std::string& input, ReturnFunction onComplete);
    // The jobs themselves, on the instance; they report through its stored completions.
    static platform::Routine Encrypt(std::string input);
    static platform::Routine Decrypt(std::string input);

    // The 4-digit group of position idx (units counted from the end); empty when it does not fit.
    static std::string GetEncryptedHexString(std::u16string_view input, int idx);
    // The unit of the group at digit offset idx of noise-free digits; none for a malformed group.
    static std::optional<char16_t> GetDecryptedHexString(std::u16string_view input, int idx);
    // The unit of the group starting at charCount - idx - 4 of `buffer`.
    static std::optional<char16_t> GetDecryptedHexString2(std::u16string_view buffer, int charCount, int idx);
    static bool IsEncryptionKeyValid(std::string_view key);

    // For tests: a fixed noise, or the engine's random generator again when empty.
    static void SetNoiseSource(NoiseSource source);

  private:
    platform::Routine EncryptJob(std::string input);
    platform::Routine DecryptJob(std::string input);
    void Finish(ReturnFunction& completion, const std::string& result);

    static inline platform::Ref<BasicEncryption> instance;
};
