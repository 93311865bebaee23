/*
 * Turns raw bytes into padded Base64 text with OpenSSL's one-shot encoder.
 */
#include "platform/text/Base64.h"

#include <openssl/evp.h>

namespace platform {

std::string Base64Encode(std::string_view bytes) {
    // Rounds up to whole 3-byte groups: 4 bytes need 8 characters.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    if (bytes.empty()) return out;
    // The NUL it appends lands on the string's own terminator and isn't counted.
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

}  // namespace platform
