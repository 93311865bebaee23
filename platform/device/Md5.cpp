/*
 * Hashes the bytes with OpenSSL's one-shot EVP_Digest and spells the digest in hex, throwing
 * std::runtime_error if the library reports failure.
 */
#include "platform/device/Md5.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace platform {

std::string Md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 digest failed");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so byte 0x3A becomes "3a" and 0x05 keeps its leading zero.
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0xF];
    }
    return hex;
}

}  // namespace platform
