/*
 * Each native result arrives at a method that logs it through printCallback and then raises the
 * matching static event with the same text. The events belong to the class and not to an instance,
 * so handlers stay subscribed when the component goes away; the reset handler registered here is
 * what empties them. Reflect ties the text names to the methods, so a caller that holds only a
 * name can reach them.
 */
#include "framework/analytics/VelmAppsFlyerTrackerCallbacks.h"

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"

namespace {

// Handlers left on static events would otherwise survive a static reset. The constant exists for
// its initialiser, which registers the handler once during static initialisation.
const bool kResetRegistered = platform::StaticReset::Register([] {
    for (VelmAppsFlyerTrackerCallbacks::TextEvent* event :
         {&VelmAppsFlyerTrackerCallbacks::_pOnReceiveConversionData(),
          &VelmAppsFlyerTrackerCallbacks::_pOnReceiveConversionDataWithError(),
          &VelmAppsFlyerTrackerCallbacks::_pOnFinishValidateReceipt(),
          &VelmAppsFlyerTrackerCallbacks::_pOnFinishValidateReceiptWithError(),
          &VelmAppsFlyerTrackerCallbacks::_pOnAppOpenAttribution(),
          &VelmAppsFlyerTrackerCallbacks::_pOnAppOpenAttributionFailure(),
          &VelmAppsFlyerTrackerCallbacks::_pOnInAppBillingFailure(),
          &VelmAppsFlyerTrackerCallbacks::_pOnInviteLinkGenerated()})
        event->Clear();
    // Cleared apart from the loop because an event without arguments has a different type from the
    // text events.
    VelmAppsFlyerTrackerCallbacks::_pOnInAppBillingSuccess().Clear();
});

}  // namespace

// The strings are the contract with the native layer: a method may be renamed in C++, but its
// string must stay as the caller spells it. Reading kResetRegistered first only marks the constant
// as used.
void VelmAppsFlyerTrackerCallbacks::Reflect(platform::TypeBuilder<VelmAppsFlyerTrackerCallbacks>& type) {
    (void)kResetRegistered;
    type.Method("didReceiveConversionData", &VelmAppsFlyerTrackerCallbacks::didReceiveConversionData)
        .Method("didReceiveConversionDataWithError",
                &VelmAppsFlyerTrackerCallbacks::didReceiveConversionDataWithError)
        .Method("didFinishValidateReceipt", &VelmAppsFlyerTrackerCallbacks::didFinishValidateReceipt)
        .Method("didFinishValidateReceiptWithError",
                &VelmAppsFlyerTrackerCallbacks::didFinishValidateReceiptWithError)
        .Method("onAppOpenAttribution", &VelmAppsFlyerTrackerCallbacks::onAppOpenAttribution)
        .Method("onAppOpenAttributionFailure", &VelmAppsFlyerTrackerCallbacks::onAppOpenAttributionFailure)
        .Method("onInAppBillingSuccess", &VelmAppsFlyerTrackerCallbacks::onInAppBillingSuccess)
        .Method("onInAppBillingFailure", &VelmAppsFlyerTrackerCallbacks::onInAppBillingFailure)
        .Method("onInviteLinkGenerated", &VelmAppsFlyerTrackerCallbacks::onInviteLinkGenerated);
}
VELM_DEFINE_TYPE(VelmAppsFlyerTrackerCallbacks, "VelmAppsFlyerTrackerCallbacks")

void VelmAppsFlyerTrackerCallbacks::OnStart() {
    printCallback("AppsFlyerTrackerCallbacks on Start");
}

void VelmAppsFlyerTrackerCallbacks::printCallback(const std::string& str) {
    platform::Log::Info(str, this);
}

// The log line is written before the event is raised, so it is there whatever the handlers do. The
// result is not stored in this class, so a handler subscribed later has to do without it. The
// other callbacks follow the same order.
void VelmAppsFlyerTrackerCallbacks::didReceiveConversionData(const std::string& conversionData) {
    printCallback("AppsFlyerTrackerCallbacks:: got conversion data = " + conversionData);
    _onReceiveConversionData.Raise(conversionData);
}

void VelmAppsFlyerTrackerCallbacks::didReceiveConversionDataWithError(const std::string& error) {
    printCallback("AppsFlyerTrackerCallbacks:: got conversion data error = " + error);
    _onReceiveConversionDataWithError.Raise(error);
}

// The result text is passed on as received, without parsing, so each handler has to interpret it.
void VelmAppsFlyerTrackerCallbacks::didFinishValidateReceipt(const std::string& validateResult) {
    printCallback("AppsFlyerTrackerCallbacks:: got didFinishValidateReceipt  = " + validateResult);
    _onFinishValidateReceipt.Raise(validateResult);
}

void VelmAppsFlyerTrackerCallbacks::didFinishValidateReceiptWithError(const std::string& error) {
    printCallback("AppsFlyerTrackerCallbacks:: got idFinishValidateReceiptWithError error = " + error);
    _onFinishValidateReceiptWithError.Raise(error);
}

void VelmAppsFlyerTrackerCallbacks::onAppOpenAttribution(const std::string& validateResult) {
    printCallback("AppsFlyerTrackerCallbacks:: got onAppOpenAttribution  = " + validateResult);
    _onAppOpenAttribution.Raise(validateResult);
}

void VelmAppsFlyerTrackerCallbacks::onAppOpenAttributionFailure(const std::string& error) {
    printCallback("AppsFlyerTrackerCallbacks:: got onAppOpenAttributionFailure error = " + error);
    _onAppOpenAttributionFailure.Raise(error);
}

// This callback carries no payload, so handlers learn that billing succeeded but not for which
// purchase.
void VelmAppsFlyerTrackerCallbacks::onInAppBillingSuccess() {
    printCallback("AppsFlyerTrackerCallbacks:: got onInAppBillingSuccess succcess");
    _onInAppBillingSuccess.Raise();
}

void VelmAppsFlyerTrackerCallbacks::onInAppBillingFailure(const std::string& error) {
    printCallback("AppsFlyerTrackerCallbacks:: got onInAppBillingFailure error = " + error);
    _onInAppBillingFailure.Raise(error);
}

void VelmAppsFlyerTrackerCallbacks::onInviteLinkGenerated(const std::string& link) {
    printCallback("AppsFlyerTrackerCallbacks:: generated userInviteLink " + link);
    _onInviteLinkGenerated.Raise(link);
}
