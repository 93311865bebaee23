/*
 * Offers an adapter that takes no part in start-up or global data, along with typed calls for
 * progression and design events. The facade uses it through IAnalyticsSystem, while the Send
 * methods belong to this class. Design calls with one to five segments meet in
 * SendDesignEventCore, which has GetDesignEventName build the name. The class declares no state of
 * its own, so the calls need no order among themselves.
 */
#pragma once
// GameAnalytics' event shaping: progression and design events are composed but not sent (the
// service is not wired here); custom events are not supported.

#include <cstdint>
#include <optional>
#include <string>

#include "framework/analytics/IAnalyticsSystem.h"
#include "platform/scene/Component.h"

namespace VelmEngine::Analytics {

class AnalyticsSystem_GameAnalytics : public platform::Component, public IAnalyticsSystem {
    VELM_OBJECT(AnalyticsSystem_GameAnalytics, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[AnalyticsSystem_GameAnalytics] ";
    // Limits one segment, not the whole name: five full segments and four colons give at most 5 *
    // 16 + 4 = 84 units. It must stay at least 1, because the cut reads the unit at this limit
    // minus one.
    static constexpr int MAX_DESIGN_EVENT_NAME_SEG_LENGTH = 16;
    enum class EProgressionEvent : std::int32_t { UNDEFINED = 0, START = 1, COMPLETE = 2, FAILED = 3 };
    using Segment = std::optional<std::string>;

    // Goes with the two empty setters below: this adapter stores no global data.
    EGlobalDataHandling _pGlobalDataHandling() const override { return EGlobalDataHandling::NONE; }
    // The action is not called, and false says there is nothing to wait for. Adapters that do
    // start something return true and run the action.
    bool Initialise(Action) override { return false; }
    void SetGlobalData(const std::string&, const std::optional<AnalyticsValue>&) override {}
    void SetAllGlobalData(const AnalyticsData&) override {}
    // Warns "CustomEvent is not supported" and returns false.
    bool CustomEvent(const std::string& eventId, const AnalyticsData* eventData) override;
    // For callers that hold the data itself; it ends in the override above.
    bool CustomEvent(const std::string& eventId, const AnalyticsData& eventData);

    // One to three ids, each form with or without a score. The argument type decides: a third
    // argument that is text is a second id, an int is the score.
    bool SendProgressionEvent(EProgressionEvent eventID, const std::string& progressionID1);
    bool SendProgressionEvent(EProgressionEvent eventID, const std::string& progressionID1, int score);
    bool SendProgressionEvent(EProgressionEvent eventID, const std::string& progressionID1,
                              const std::string& progressionID2);
    bool SendProgressionEvent(EProgressionEvent eventID, const std::string& progressionID1,
                              const std::string& progressionID2, int score);
    bool SendProgressionEvent(EProgressionEvent eventID, const std::string& progressionID1,
                              const std::string& progressionID2, const std::string& progressionID3);
    bool SendProgressionEvent(EProgressionEvent eventID, const std::string& progressionID1,
                              const std::string& progressionID2, const std::string& progressionID3,
                              int score);

    // A segment may be absent or empty in any position and is then skipped, so "a", none, "b"
    // gives the same name as the two-segment call with "a" and "b".
    bool SendDesignEvent(const Segment& eventNameSeg1, const Segment& eventNameSeg2,
                         const Segment& eventNameSeg3, const Segment& eventNameSeg4,
                         const Segment& eventNameSeg5);
    // The value has its own overloads instead of a reserved number, so an event with value 0 stays
    // distinct from one without a value.
    bool SendDesignEvent(const Segment& eventNameSeg1, const Segment& eventNameSeg2,
                         const Segment& eventNameSeg3, const Segment& eventNameSeg4,
                         const Segment& eventNameSeg5, float eventValue);
    bool SendDesignEvent(const Segment& eventNameSeg1, const Segment& eventNameSeg2,
                         const Segment& eventNameSeg3, const Segment& eventNameSeg4);
    bool SendDesignEvent(const Segment& eventNameSeg1, const Segment& eventNameSeg2,
                         const Segment& eventNameSeg3, const Segment& eventNameSeg4, float eventValue);
    bool SendDesignEvent(const Segment& eventNameSeg1, const Segment& eventNameSeg2,
                         const Segment& eventNameSeg3);
    bool SendDesignEvent(const Segment& eventNameSeg1, const Segment& eventNameSeg2,
                         const Segment& eventNameSeg3, float eventValue);
    // With two arguments the type of the second decides: "a" and "b" form the name "a:b", while
    // "a" and 2.0f form the name "a" with 2.0 as the value.
    bool SendDesignEvent(const Segment& eventNameSeg1, const Segment& eventNameSeg2);
    bool SendDesignEvent(const Segment& eventNameSeg1, const Segment& eventNameSeg2, float eventValue);
    bool SendDesignEvent(const Segment& eventName);
    bool SendDesignEvent(const Segment& eventName, float eventValue);
    // The overloads without a value end here. Segments must come in name order, with none for
    // those not given.
    bool SendDesignEventCore(const Segment& eventNameSeg1, const Segment& eventNameSeg2,
                             const Segment& eventNameSeg3, const Segment& eventNameSeg4,
                             const Segment& eventNameSeg5);
    // The counterpart for the overloads with a value. A change to how names are composed belongs
    // in GetDesignEventName, so that both forms keep giving the same name.
    bool SendDesignEventCore(const Segment& eventNameSeg1, const Segment& eventNameSeg2,
                             const Segment& eventNameSeg3, const Segment& eventNameSeg4,
                             const Segment& eventNameSeg5, float eventValue);

    // The non-empty segments joined by ":", each cut to 16 characters (UTF-16 units, never
    // through a character) with an error; none when every segment is absent or empty.
    std::optional<std::string> GetDesignEventName(const Segment& eventNameSeg1, const Segment& eventNameSeg2,
                                                  const Segment& eventNameSeg3, const Segment& eventNameSeg4,
                                                  const Segment& eventNameSeg5) const;
};

}  // namespace VelmEngine::Analytics
