#pragma once
// Scrambles the marked form fields of a download request (BasicEncryption), entry by entry and
// in place, or a whole list at once, optionally packed into one scrambled entry
// ("k1=v1&k2=v2&", values URL-escaped).
//
// Mended against the plain reading of the chain's design:
// - while the scrambler is busy with another job, a long text is scrambled at once instead of
//   being sent on as plain text;
// - an empty key or value is scrambled to empty and the chain goes on; only a non-empty text
//   whose scrambling failed stops it ("Uh oh. Encryption failed!");
// - a packed key holding "&" or "=" would corrupt the package: that entry is refused with an
//   error and left out of the form; unpacking skips empty pieces.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/savedata/SimpleDataSerializer.h"
#include "framework/web/DownloadRequest.h"

class FormDataEncryption {
  public:
    static constexpr const char* LOG_TAG = "[FormDataEncryption] ";
    using OnComplete = std::function<void(DownloadRequest&)>;

    // Starts at once; the chain keeps itself and the request alive until it ends.
    FormDataEncryption(std::shared_ptr<DownloadRequest> request, OnComplete onComplete);

    static void EncryptImmediate(std::vector<FormDataEntry>& formData,
                                 const std::optional<std::string>& encryptionKeyOverride,
                                 const std::optional<std::string>& singleEncryptedEntryKey);
    static void DecryptImmediate(std::vector<FormDataEntry>& formData,
                                 const std::optional<std::string>& encryptionKeyOverride,
                                 const std::optional<std::string>& singleEncryptedEntryKey);

  private:
    struct Chain;
    std::shared_ptr<Chain> _chain;
};
