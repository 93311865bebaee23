/*
 * Turns the download enums into log-ready text through one shared table lookup, and builds form
 * fields so that an absent value becomes an empty string.
 */
#include "framework/web/DownloadTypes.h"

#include <iterator>

#include "platform/core/Log.h"

namespace {

template <class E>
const char* NameOf(E value) {
    const auto& names = platform::EnumNames<E>::names;
    // A negative value wraps to a huge index here, so the single upper-bound test also catches it
    // and yields "?".
    const auto index = static_cast<std::size_t>(value);
    return index < std::size(names) ? names[index] : "?";
}

}  // namespace

const char* ToString(DownloadStatus value) {
    return NameOf(value);
}
const char* ToString(DownloadLocation value) {
    return NameOf(value);
}
const char* ToString(EDownloadLibrary value) {
    return NameOf(value);
}
const char* ToString(EDownloadAssetType value) {
    return NameOf(value);
}

FormDataEntry::FormDataEntry(std::string key_, std::optional<std::string> value_, bool doEncrypt_)
    : key(std::move(key_)), value(value_.value_or(std::string())), doEncrypt(doEncrypt_) {
    if (!value_) platform::Log::Error("FormDataEntry created with NULL value. Key [" + key + "]");
}
