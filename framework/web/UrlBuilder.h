#pragma once
// Builds a URL part by part (scheme, authority, paths, queries) and refuses parts out of order
// with std::logic_error, leaving the text as it was.

#include <cstdint>
#include <string>

#include "platform/core/FieldTraits.h"

namespace VelmEngine {

class UrlBuilder {
  public:
    static constexpr const char* LOG_TAG = "[UrlBuilder] ";

    enum class EPart : std::int32_t { NULL_ = 0, SCHEME = 1, AUTH = 2, PATH = 3, QUERY = 4 };

    UrlBuilder() = default;
    explicit UrlBuilder(const std::string& url) { SetUrl(url); }

    // Throws std::logic_error "Invalid slash placement: <index>" when the last "/" is at 0 or 1.
    UrlBuilder& SetUrl(const std::string& url);
    void Reset();
    UrlBuilder& AppendScheme(const std::string& scheme);
    // `user` empty: none; `port` below 0: none.
    UrlBuilder& AppendAuthority(const std::string& host, const std::string& user, int port);
    // An empty path is not supported.
    UrlBuilder& AppendPath(const std::string& path);
    UrlBuilder& AppendQuery(const std::string& key, const std::string& value, bool doUrlEncode);

    static std::string UrlEncode(const std::string& str);
    std::string ToString() const { return _sb; }
    EPart _pLastPart() const { return _lastPart; }

  private:
    void Require(bool allowed) const;

    std::string _sb;
    EPart _lastPart = EPart::NULL_;
};

const char* ToString(UrlBuilder::EPart part);

}  // namespace VelmEngine

template <>
struct platform::EnumNames<VelmEngine::UrlBuilder::EPart> {
    static constexpr const char* names[] = {"NULL", "SCHEME", "AUTH", "PATH", "QUERY"};
};
