#pragma once
// The MD5 digest of bytes, as 32 lowercase hexadecimal digits.

#include <string>
#include <string_view>

namespace platform {

std::string Md5Hex(std::string_view bytes);

}  // namespace platform
