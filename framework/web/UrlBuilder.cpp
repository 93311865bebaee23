/*
 * Appends URL parts to one string and remembers the kind of the last part, which each append
 * checks before it touches the text. The order is scheme, authority, path, query; the authority
 * may be left out, and paths and queries may repeat. SetUrl starts from existing text instead and
 * works out the last part from its punctuation, so appending can go on from there.
 */
#include "framework/web/UrlBuilder.h"

#include <iterator>
#include <stdexcept>

#include "platform/web/UrlText.h"

namespace VelmEngine {

const char* ToString(UrlBuilder::EPart part) {
    const auto& names = platform::EnumNames<UrlBuilder::EPart>::names;
    // A negative value becomes a huge index here, so the one upper bound check catches it too.
    const auto index = static_cast<std::size_t>(part);
    return index < std::size(names) ? names[index] : "?";
}

void UrlBuilder::Require(bool allowed) const {
    if (!allowed)
        throw std::logic_error(std::string("Invalid call. _lastPart = ") + VelmEngine::ToString(_lastPart));
}

UrlBuilder& UrlBuilder::SetUrl(const std::string& url) {
    EPart last = EPart::NULL_;
    const std::size_t slash = url.rfind('/');
    // The question mark is tested first because a query may hold slashes of its own.
    if (url.find('?') != std::string::npos) {
        last = EPart::QUERY;
    } else if (slash == std::string::npos) {
        last = url.find(':') != std::string::npos ? EPart::SCHEME : EPart::NULL_;
    } else if (slash <= 1) {
        throw std::logic_error("Invalid slash placement: " + std::to_string(slash));
    } else {
        last = url[slash - 1] == '/' ? EPart::AUTH : EPart::PATH;
    }
    // Assigned only after the throw above, so a refused URL leaves the builder unchanged.
    _sb = url;
    _lastPart = last;
    return *this;
}

void UrlBuilder::Reset() {
    _sb.clear();
    _lastPart = EPart::NULL_;
}

UrlBuilder& UrlBuilder::AppendScheme(const std::string& scheme) {
    Require(_lastPart == EPart::NULL_);
    _sb += scheme + ":";
    _lastPart = EPart::SCHEME;
    return *this;
}

UrlBuilder& UrlBuilder::AppendAuthority(const std::string& host, const std::string& user, int port) {
    Require(_lastPart == EPart::SCHEME);
    _sb += "//";
    if (!user.empty()) _sb += user + "@";
    _sb += host;
    if (port >= 0) _sb += ":" + std::to_string(port);
    _lastPart = EPart::AUTH;
    return *this;
}

UrlBuilder& UrlBuilder::AppendPath(const std::string& path) {
    Require(_lastPart == EPart::SCHEME || _lastPart == EPart::AUTH || _lastPart == EPart::PATH);
    if (path.empty() || path.front() != '/') _sb += "/";
    _sb += path;
    _lastPart = EPart::PATH;
    return *this;
}

UrlBuilder& UrlBuilder::AppendQuery(const std::string& key, const std::string& value, bool doUrlEncode) {
    Require(_lastPart == EPart::PATH || _lastPart == EPart::QUERY);
    // After path "/a", adding k=1 and then m=2 gives "/a?k=1&m=2".
    _sb += _lastPart == EPart::PATH ? "?" : "&";
    _sb += doUrlEncode ? UrlEncode(key) : key;
    _sb += "=";
    _sb += doUrlEncode ? UrlEncode(value) : value;
    _lastPart = EPart::QUERY;
    return *this;
}

std::string UrlBuilder::UrlEncode(const std::string& str) {
    return platform::UrlEscape(str);
}

}  // namespace VelmEngine
