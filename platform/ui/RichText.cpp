/*
 * Separates link markup into visible text and the byte ranges of its links, and finds the link
 * under a screen point. Parse drops the tags and counts ranges in the visible text; FindLinkAt
 * lays that text out line by line and measures where each range begins and ends. Widths come from
 * one measure shared by the program, or from an estimate while none is installed.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <utility>

#include "platform/core/StaticReset.h"

namespace platform {

namespace {

constexpr std::string_view kOpen = "<link=";
constexpr std::string_view kClose = "</link>";

// Reads `<link=...>` at `at`; on success gives the id and moves `at` past the tag.
bool ReadOpenTag(const std::string& markup, size_t& at, std::string& id) {
    if (markup.compare(at, kOpen.size(), kOpen) != 0) return false;
    size_t start = at + kOpen.size();
    size_t end = markup.find('>', start);
    // An unfinished tag leaves `at` and `id` untouched, so Parse shows it as ordinary text.
    if (end == std::string::npos) return false;
    std::string value = markup.substr(start, end - start);
    // Only a matching pair of quotes is dropped; a lone or mismatched quote stays in the id.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    id = std::move(value);
    at = end + 1;
    return true;
}

TextMeasure::Measure& InstalledMeasure() {
    static TextMeasure::Measure measure;
    static const bool registered = StaticReset::Register([] { InstalledMeasure() = nullptr; });
    (void)registered;
    return measure;
}

}  // namespace

RichText RichText::Parse(const std::string& markup) {
    RichText result;
    bool inLink = false;
    for (size_t at = 0; at < markup.size();) {
        std::string id;
        // Links do not nest: inside one, another opening tag is plain text.
        if (!inLink && ReadOpenTag(markup, at, id)) {
            result.links.push_back({std::move(id), "", result.visible.size(), 0});
            inLink = true;
            continue;
        }
        if (inLink && markup.compare(at, kClose.size(), kClose) == 0) {
            inLink = false;
            at += kClose.size();
            continue;
        }
        result.visible += markup[at];
        if (inLink) ++result.links.back().length;
        ++at;
    }
    // Filled in last, when the lengths are final; an unclosed link runs to the end.
    // `a<link=x>bc</link>` gives "abc" with a link at 1, length 2.
    for (TextLinkInfo& link : result.links)
        link.linkText = result.visible.substr(link.first, link.length);
    return result;
}

float TextMeasure::Width(std::string_view utf8, float fontSize) {
    if (const Measure& measure = InstalledMeasure(); measure) return measure(utf8, fontSize);
    size_t codePoints = 0;
    // UTF-8 continuation bytes start with the bits 10 and are not counted, so a two-byte letter at
    // size 20 measures 10.
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++codePoints;
    return static_cast<float>(codePoints) * fontSize * 0.5f;
}

void TextMeasure::Install(Measure measure) {
    InstalledMeasure() = std::move(measure);
}

int FindLinkAt(const RichText& text, const Rect& screenRect, float fontSize, TextAnchor anchor,
               const Vector2& screenPoint) {
    // Written as a negation so that a NaN size is turned away too.
    if (text.links.empty() || !(fontSize > 0.0f)) return -1;
    std::vector<std::pair<size_t, size_t>> lines;  // [begin, end) byte ranges
    for (size_t start = 0;;) {
        size_t stop = text.visible.find('\n', start);
        if (stop == std::string::npos) {
            lines.emplace_back(start, text.visible.size());
            break;
        }
        lines.emplace_back(start, stop);
        start = stop + 1;
    }
    const float blockHeight = fontSize * static_cast<float>(lines.size());
    const float freeHeight = screenRect.height - blockHeight;
    const float blockTop = screenRect.yMax() - freeHeight * (1.0f - VerticalShare(anchor));
    const std::string_view all(text.visible);
    for (size_t i = 0; i < lines.size(); ++i) {
        const float top = blockTop - fontSize * static_cast<float>(i);
        // Both edges belong to the line, so a point on a shared edge tries the upper line first,
        // then the lower.
        if (screenPoint.y > top || screenPoint.y < top - fontSize) continue;
        const auto [begin, end] = lines[i];
        const float lineX =
            screenRect.x + (screenRect.width - TextMeasure::Width(all.substr(begin, end - begin), fontSize)) *
                               HorizontalShare(anchor);
        for (size_t l = 0; l < text.links.size(); ++l) {
            // Cuts the link to this line, so one that spans a line break can be hit on each of its
            // lines; an empty link is skipped.
            const size_t from = std::max(begin, text.links[l].first);
            const size_t to = std::min(end, text.links[l].first + text.links[l].length);
            if (from >= to) continue;
            const float left = lineX + TextMeasure::Width(all.substr(begin, from - begin), fontSize);
            const float right = lineX + TextMeasure::Width(all.substr(begin, to - begin), fontSize);
            if (screenPoint.x >= left && screenPoint.x <= right) return static_cast<int>(l);
        }
    }
    return -1;
}

}  // namespace platform
