#pragma once
// Standard base64 (RFC 4648 alphabet, "=" padding, no line breaks) through OpenSSL.

#include <string>
#include <string_view>

namespace platform {

std::string Base64Encode(std::string_view bytes);

}  // namespace platform
