/*
 * Shapes GameAnalytics events and answers each send with false, since nothing is handed to a
 * service. The ten SendDesignEvent overloads fill their missing segments with kAbsent and meet in
 * one of two SendDesignEventCore forms, with or without a value. Both compose the name through
 * GetDesignEventName, whose lasting effect there is the error it logs for a segment that is too
 * long. Progression events return without reading their arguments, while custom events log a
 * warning first.
 */
#include "framework/analytics/AnalyticsSystem_GameAnalytics.h"

#include "platform/core/Log.h"
#include "platform/text/Utf16.h"

namespace VelmEngine::Analytics {

namespace {
// Converts to an empty Segment wherever a shorter overload has nothing to pass. The temporary made
// for each argument lives until the call returns, so the reference parameters stay valid.
const std::nullopt_t kAbsent = std::nullopt;
}

void AnalyticsSystem_GameAnalytics::Reflect(platform::TypeBuilder<AnalyticsSystem_GameAnalytics>&) {}
VELM_DEFINE_TYPE(AnalyticsSystem_GameAnalytics, "VelmEngine.Analytics.AnalyticsSystem_GameAnalytics")

bool AnalyticsSystem_GameAnalytics::CustomEvent(const std::string&, const AnalyticsData*) {
    platform::Log::Warning(LOG_TAG, "CustomEvent is not supported", this);
    return false;
}

bool AnalyticsSystem_GameAnalytics::CustomEvent(const std::string& eventId, const AnalyticsData& eventData) {
    // Passing the address selects the pointer overload, so both forms give the same warning and
    // result.
    return CustomEvent(eventId, &eventData);
}

// The parameters of all six overloads are unnamed because none is read; false tells the caller
// that nothing was sent.
bool AnalyticsSystem_GameAnalytics::SendProgressionEvent(EProgressionEvent, const std::string&) {
    return false;
}
bool AnalyticsSystem_GameAnalytics::SendProgressionEvent(EProgressionEvent, const std::string&, int) {
    return false;
}
bool AnalyticsSystem_GameAnalytics::SendProgressionEvent(EProgressionEvent, const std::string&,
                                                         const std::string&) {
    return false;
}
bool AnalyticsSystem_GameAnalytics::SendProgressionEvent(EProgressionEvent, const std::string&,
                                                         const std::string&, int) {
    return false;
}
bool AnalyticsSystem_GameAnalytics::SendProgressionEvent(EProgressionEvent, const std::string&,
                                                         const std::string&, const std::string&) {
    return false;
}
bool AnalyticsSystem_GameAnalytics::SendProgressionEvent(EProgressionEvent, const std::string&,
                                                         const std::string&, const std::string&, int) {
    return false;
}

bool AnalyticsSystem_GameAnalytics::SendDesignEvent(const Segment& s1, const Segment& s2, const Segment& s3,
                                                    const Segment& s4, const Segment& s5) {
    return SendDesignEventCore(s1, s2, s3, s4, s5);
}
bool AnalyticsSystem_GameAnalytics::SendDesignEvent(const Segment& s1, const Segment& s2, const Segment& s3,
                                                    const Segment& s4, const Segment& s5, float value) {
    return SendDesignEventCore(s1, s2, s3, s4, s5, value);
}
bool AnalyticsSystem_GameAnalytics::SendDesignEvent(const Segment& s1, const Segment& s2, const Segment& s3,
                                                    const Segment& s4) {
    return SendDesignEventCore(s1, s2, s3, s4, kAbsent);
}
bool AnalyticsSystem_GameAnalytics::SendDesignEvent(const Segment& s1, const Segment& s2, const Segment& s3,
                                                    const Segment& s4, float value) {
    return SendDesignEventCore(s1, s2, s3, s4, kAbsent, value);
}
bool AnalyticsSystem_GameAnalytics::SendDesignEvent(const Segment& s1, const Segment& s2, const Segment& s3) {
    // Segments "a", "b" and "c" arrive in the core as a, b, c, absent, absent, and give the name
    // "a:b:c".
    return SendDesignEventCore(s1, s2, s3, kAbsent, kAbsent);
}
bool AnalyticsSystem_GameAnalytics::SendDesignEvent(const Segment& s1, const Segment& s2, const Segment& s3,
                                                    float value) {
    // The trailing float selects the six-parameter core; without it the call would land in the
    // five-parameter one.
    return SendDesignEventCore(s1, s2, s3, kAbsent, kAbsent, value);
}
bool AnalyticsSystem_GameAnalytics::SendDesignEvent(const Segment& s1, const Segment& s2) {
    return SendDesignEventCore(s1, s2, kAbsent, kAbsent, kAbsent);
}
bool AnalyticsSystem_GameAnalytics::SendDesignEvent(const Segment& s1, const Segment& s2, float value) {
    return SendDesignEventCore(s1, s2, kAbsent, kAbsent, kAbsent, value);
}
bool AnalyticsSystem_GameAnalytics::SendDesignEvent(const Segment& eventName) {
    return SendDesignEventCore(eventName, kAbsent, kAbsent, kAbsent, kAbsent);
}
bool AnalyticsSystem_GameAnalytics::SendDesignEvent(const Segment& eventName, float value) {
    return SendDesignEventCore(eventName, kAbsent, kAbsent, kAbsent, kAbsent, value);
}

// Composes the name so that overlong segments are reported, then discards it.
bool AnalyticsSystem_GameAnalytics::SendDesignEventCore(const Segment& s1, const Segment& s2,
                                                        const Segment& s3, const Segment& s4,
                                                        const Segment& s5) {
    (void)GetDesignEventName(s1, s2, s3, s4, s5);
    return false;
}

// The value is left unnamed because it plays no part in the name; the same segments are checked as
// in the form without a value.
bool AnalyticsSystem_GameAnalytics::SendDesignEventCore(const Segment& s1, const Segment& s2,
                                                        const Segment& s3, const Segment& s4,
                                                        const Segment& s5, float) {
    (void)GetDesignEventName(s1, s2, s3, s4, s5);
    return false;
}

// The limit counts UTF-16 units, so each piece is converted to be measured. Only an overlong piece
// is converted back; the others are used as they came.
std::optional<std::string> AnalyticsSystem_GameAnalytics::GetDesignEventName(
    const Segment& s1, const Segment& s2, const Segment& s3, const Segment& s4, const Segment& s5) const {
    std::optional<std::string> name;
    // Pointers to the parameters let the loop visit them in order without copying the strings.
    for (const Segment* segment : {&s1, &s2, &s3, &s4, &s5}) {
        // The first test asks whether the optional holds a value, not whether the pointer is null,
        // and must come before empty() is called on that value. A skipped segment leaves no
        // separator: "shop", absent, "buy" gives "shop:buy".
        if (!*segment || (*segment)->empty()) continue;
        std::string piece = **segment;
        const std::u16string units = platform::ToUtf16(piece);
        // Exactly 16 units pass unchanged; from 17 on the piece is cut.
        if (units.size() > static_cast<std::size_t>(MAX_DESIGN_EVENT_NAME_SEG_LENGTH)) {
            // Logged before the cut, so the message shows the whole segment.
            platform::Log::Error(LOG_TAG, "GetDesignEventName: Event name segment too long:" + piece, this);
            // Index keep - 1 is 15 and exists, as there are at least 17 units here. If units 15
            // and 16 form a surrogate pair, unit 15 is its high half (0xD800 to 0xDBFF), so keep
            // drops to 15 and the pair is left out.
            std::size_t keep = MAX_DESIGN_EVENT_NAME_SEG_LENGTH;
            // A character outside the 16-bit range is kept whole or not at all.
            if (units[keep - 1] >= 0xD800 && units[keep - 1] <= 0xDBFF) --keep;
            piece = platform::FromUtf16(std::u16string_view(units).substr(0, keep));
        }
        // The name stays unset until the first used segment, which therefore gets no colon in
        // front.
        if (name && !name->empty())
            *name += ":" + piece;
        else
            name = piece;
    }
    return name;
}

}  // namespace VelmEngine::Analytics
