/*
 * Holds the current kit of each analytics service for the whole process and hands it out by
 * reference. A getter falls back to one shared stub when no kit is set, so callers need no null
 * check. Getters and setters work on the same holder, which a registered reset callback empties.
 */
#include "platform/analytics/AnalyticsKits.h"

#include "platform/core/StaticReset.h"

namespace platform {
namespace {

// Both questions are answered with true, so a caller that checks them first goes on as usual and
// its events are dropped.
class StubKit : public IAdjustKit, public IFacebookAppEventsKit, public IEngineAnalyticsKit {
  public:
    void start(const AdjustConfig&) override {}
    void trackEvent(const AdjustEvent&) override {}
    bool IsInitialized() override { return true; }
    void LogAppEvent(const std::string&, std::optional<float>, const nlohmann::ordered_json&) override {}
    void SetEnabled(bool) override {}
    bool InitializeOnStartup() override { return true; }
    void ResumeInitialization() override {}
};

StubKit& Stub() {
    static StubKit stub;
    return stub;
}

struct Kits {
    std::shared_ptr<IAdjustKit> adjust;
    std::shared_ptr<IFacebookAppEventsKit> facebook;
    std::shared_ptr<IEngineAnalyticsKit> engine;
};

// Built on first use, so it is ready even for a call made during static initialisation.
Kits& Current() {
    static Kits kits;
    return kits;
}

const bool kResetRegistered = StaticReset::Register([] { Current() = Kits{}; });

}  // namespace

// There are no fields to reflect; the body just names the constant so that it counts as used.
void AdjustService::Reflect(TypeBuilder<AdjustService>&) {
    (void)kResetRegistered;
}
VELM_DEFINE_TYPE(AdjustService, "AdjustService")

IAdjustKit& AnalyticsKits::Adjust() {
    return Current().adjust ? *Current().adjust : static_cast<IAdjustKit&>(Stub());
}
IFacebookAppEventsKit& AnalyticsKits::FacebookAppEvents() {
    return Current().facebook ? *Current().facebook : static_cast<IFacebookAppEventsKit&>(Stub());
}
IEngineAnalyticsKit& AnalyticsKits::EngineAnalytics() {
    return Current().engine ? *Current().engine : static_cast<IEngineAnalyticsKit&>(Stub());
}
// Getters give out references that own nothing: replacing a kit destroys the old one if this was
// its last owner, so a reference must not be kept across a set or a reset.
void AnalyticsKits::SetAdjust(std::shared_ptr<IAdjustKit> kit) {
    Current().adjust = std::move(kit);
}
void AnalyticsKits::SetFacebookAppEvents(std::shared_ptr<IFacebookAppEventsKit> kit) {
    Current().facebook = std::move(kit);
}
void AnalyticsKits::SetEngineAnalytics(std::shared_ptr<IEngineAnalyticsKit> kit) {
    Current().engine = std::move(kit);
}

}  // namespace platform
