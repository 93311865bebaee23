/*
 * Encrypts and decrypts the form fields marked doEncrypt, either step by step with a completion
 * callback or at once. The stepwise path is a chain that scrambles one marked entry's key, then
 * its value, then moves to the next marked entry, writing results into the request's own form
 * data. The immediate path works on a given list and can either treat entries in place or pack
 * them into one encrypted entry shaped like a query string. Marks survive encryption, so a second
 * run over the same list encrypts it again.
 */
#include "framework/web/FormDataEncryption.h"

#include <utility>

#include "framework/web/BasicEncryption.h"
#include "framework/web/UrlBuilder.h"
#include "platform/core/Log.h"
#include "platform/text/Utf16.h"
#include "platform/web/UrlText.h"

namespace {

SimpleDataSerializer& QueryStringParser() {
    static SimpleDataSerializer parser(u'&', u'=', std::string());
    return parser;
}

bool IsGiven(const std::optional<std::string>& text) {
    return text && !text->empty();
}

int NextMarked(const std::vector<FormDataEntry>& formData, int from) {
    for (int i = from; i < static_cast<int>(formData.size()); ++i)
        if (formData[static_cast<std::size_t>(i)].doEncrypt) return i;
    return -1;
}

}  // namespace

// State of one stepwise run. Each pending callback holds a shared pointer to it, so the run
// outlives the FormDataEncryption that began it.
struct FormDataEncryption::Chain : std::enable_shared_from_this<Chain> {
    std::shared_ptr<DownloadRequest> request;
    OnComplete onComplete;
    int _changeIndex = -1;

    // Looks the entry up by index on each call, so no reference is kept between steps. The form
    // data must not be reordered or shortened during a run, or results land in the wrong entry.
    FormDataEntry& Entry() { return request->formData[static_cast<std::size_t>(_changeIndex)]; }

    void Scramble(const std::string& text, std::function<void(const std::string&)> then) {
        BasicEncryption& encryption = BasicEncryption::Instance();
        // Only text longer than the threshold takes the callback route, and only while the shared
        // encryptor is idle. Otherwise "then" runs before Scramble returns, so a run of short
        // entries nests its calls.
        if (static_cast<int>(platform::Utf16Length(text)) > BasicEncryption::CHARACTER_THRESHOLD &&
            !encryption._isBusy) {
            encryption.encrypt(text, std::move(then));
            return;
        }
        then(encryption.encryptImmediate(text));
    }

    bool Failed(const std::string& input, const std::string& result) {
        // Empty output counts as failure only for non-empty input, so an entry with an empty value
        // passes. A true result ends the run without calling onComplete, and entries already
        // replaced stay encrypted.
        if (!result.empty() || input.empty()) return false;
        platform::Log::Error("Uh oh. Encryption failed!");
        return true;
    }

    void EncryptKey() {
        const std::string key = Entry().key;
        auto self = shared_from_this();
        Scramble(key, [self, key](const std::string& result) {
            if (self->Failed(key, result)) return;
            self->Entry().key = result;
            self->EncryptValue();
        });
    }

    void EncryptValue() {
        const std::string value = Entry().value;
        auto self = shared_from_this();
        Scramble(value, [self, value](const std::string& result) {
            if (self->Failed(value, result)) return;
            self->Entry().value = result;
            self->_changeIndex = NextMarked(self->request->formData, self->_changeIndex + 1);
            if (self->_changeIndex < 0) {
                // Moved out first, so the chain no longer holds the handler while it runs.
                OnComplete done = std::move(self->onComplete);
                if (done) done(*self->request);
                return;
            }
            self->EncryptKey();
        });
    }
};

FormDataEncryption::FormDataEncryption(std::shared_ptr<DownloadRequest> request, OnComplete onComplete)
    : _chain(std::make_shared<Chain>()) {
    _chain->request = std::move(request);
    _chain->onComplete = std::move(onComplete);
    _chain->_changeIndex = NextMarked(_chain->request->formData, 0);
    // With nothing marked, onComplete runs inside the constructor, before the caller has the
    // finished object.
    if (_chain->_changeIndex < 0) {
        OnComplete done = std::move(_chain->onComplete);
        if (done) done(*_chain->request);
        return;
    }
    _chain->EncryptKey();
}

void FormDataEncryption::EncryptImmediate(std::vector<FormDataEntry>& formData,
                                          const std::optional<std::string>& encryptionKeyOverride,
                                          const std::optional<std::string>& singleEncryptedEntryKey) {
    if (!IsGiven(singleEncryptedEntryKey)) {
        for (FormDataEntry& entry : formData) {
            if (!entry.doEncrypt) continue;
            entry.key = BasicEncryption::EncryptImmediateFast(entry.key, encryptionKeyOverride);
            entry.value = BasicEncryption::EncryptImmediateFast(entry.value, encryptionKeyOverride);
        }
        return;
    }
    std::string packed;
    std::vector<FormDataEntry> kept;
    kept.reserve(formData.size());
    for (FormDataEntry& entry : formData) {
        if (!entry.doEncrypt) {
            kept.push_back(std::move(entry));
            continue;
        }
        // Keys are packed unescaped, so either separator inside one would split the text wrongly
        // when it is read back. Values are escaped and may hold both.
        if (entry.key.find_first_of("&=") != std::string::npos) {
            platform::Log::Error(LOG_TAG, "A packed form key can not hold '&' or '=': '" + entry.key +
                                              "'; the entry is left out");
            continue;
        }
        // Marked fields a=1 and b=2 give "a=1&b=2&".
        packed += entry.key + "=" + VelmEngine::UrlBuilder::UrlEncode(entry.value) + "&";
    }
    // The unmarked entries were moved out of formData above, so it has to be replaced even when
    // nothing was packed.
    formData = std::move(kept);
    if (packed.empty()) return;
    // The entry's own key stays plain, because DecryptImmediate finds the packed entry by it.
    formData.emplace_back(*singleEncryptedEntryKey,
                          BasicEncryption::EncryptImmediateFast(packed, encryptionKeyOverride), true);
}

void FormDataEncryption::DecryptImmediate(std::vector<FormDataEntry>& formData,
                                          const std::optional<std::string>& encryptionKeyOverride,
                                          const std::optional<std::string>& singleEncryptedEntryKey) {
    if (!IsGiven(singleEncryptedEntryKey)) {
        for (FormDataEntry& entry : formData) {
            if (!entry.doEncrypt) continue;
            entry.key = BasicEncryption::DecryptImmediateFast(entry.key, encryptionKeyOverride);
            entry.value = BasicEncryption::DecryptImmediateFast(entry.value, encryptionKeyOverride);
        }
        return;
    }
    auto found = std::find_if(formData.begin(), formData.end(), [&](const FormDataEntry& entry) {
        return entry.key == *singleEncryptedEntryKey;
    });
    if (found == formData.end()) return;
    // Decrypted into its own string before the erase, which invalidates found.
    const std::string text = BasicEncryption::DecryptImmediateFast(found->value, encryptionKeyOverride);
    formData.erase(found);
    std::vector<FormDataEntry> pairs;
    QueryStringParser().DeserializePairs(
        text, [](int) {},
        [&](int, const std::string& key, const SimpleDataSerializer::Text& value) {
            // Skips pairs with neither key nor value, such as an empty piece after the closing
            // "&".
            if (key.empty() && (!value || value->empty())) return;
            // Unescaping waits until the text is split, so an escaped "&" in a value is not taken
            // for a separator. Restored fields are marked again and go to the end of the list, so
            // the original order is not kept.
            pairs.emplace_back(key, platform::UrlUnescape(value.value_or(std::string())), true);
        });
    for (FormDataEntry& pair : pairs)
        formData.push_back(std::move(pair));
}
