/*
 * Turns a mangled C++ type name into its source form.
 */
#include "platform/core/TypeName.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace platform {

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free.
    std::unique_ptr<char, void (*)(void*)> decoded(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && decoded ? std::string(decoded.get()) : std::string(type.name());
}

}  // namespace platform
