/*
 * Plain value types for a download, each enum paired with an EnumNames specialisation that the
 * ToString overloads read. Those lookups use the enum's number as an array index, so enum and
 * table have to change together.
 */
#pragma once
// A download's state, its source, its transport and the content it expects; one form field.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/FieldTraits.h"

enum class DownloadStatus : std::int32_t {
    NOT_DOWNLOADING = 0,
    DOWNLOADING = 1,
    FAILED = 2,
    SUCCEEDED = 3,
    ERROR = 4
};
enum class DownloadLocation : std::int32_t { REMOTE = 0, LOCAL_PERSISTANT = 1, LOCAL_STREAMING = 2 };
enum class EDownloadLibrary : std::int32_t { ENGINE = 0, UNIWEB = 1, ENGINE_WEBREQUEST = 2 };
enum class EDownloadAssetType : std::int32_t { NONE = 0, TEXT = 1, TEXTURE = 2, ASSET_BUNDLE = 3 };

const char* ToString(DownloadStatus value);
const char* ToString(DownloadLocation value);
const char* ToString(EDownloadLibrary value);
const char* ToString(EDownloadAssetType value);

template <>
struct platform::EnumNames<DownloadStatus> {
    // Position is the value: SUCCEEDED is 3 and names[3] is "SUCCEEDED". A gap in the numbering or
    // a reordered name would give wrong text without a compile error.
    static constexpr const char* names[] = {"NOT_DOWNLOADING", "DOWNLOADING", "FAILED", "SUCCEEDED", "ERROR"};
};
template <>
struct platform::EnumNames<DownloadLocation> {
    static constexpr const char* names[] = {"REMOTE", "LOCAL_PERSISTANT", "LOCAL_STREAMING"};
};
template <>
struct platform::EnumNames<EDownloadLibrary> {
    static constexpr const char* names[] = {"ENGINE", "UNIWEB", "ENGINE_WEBREQUEST"};
};
template <>
struct platform::EnumNames<EDownloadAssetType> {
    static constexpr const char* names[] = {"NONE", "TEXT", "TEXTURE", "ASSET_BUNDLE"};
};

struct FormDataEntry {
    std::string key;
    std::string value;
    // Selects the field for form encryption, which leaves the flag set afterwards, so true does
    // not tell whether the text is still plain.
    bool doEncrypt = false;

    // An absent value logs an error; the entry is still made, with an empty value.
    FormDataEntry(std::string key_, std::optional<std::string> value_, bool doEncrypt_);
};
