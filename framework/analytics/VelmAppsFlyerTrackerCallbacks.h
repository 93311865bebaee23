/*
 * Declares a scene component whose instance callbacks feed static events, which subscribers reach
 * through static accessors. Subscribing therefore needs no instance and can happen before one
 * exists. A new callback needs its method, event and accessor here, an entry in Reflect, and a
 * place in the static reset's clearing code.
 */
#pragma once
// Receives the AppsFlyer native layer's asynchronous results, by the names that layer calls, and
// republishes each as a static event after one information line. The events may be subscribed
// to and unsubscribed from any thread.

#include <string>

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

class VelmAppsFlyerTrackerCallbacks : public platform::Component {
    VELM_OBJECT(VelmAppsFlyerTrackerCallbacks, platform::Component)

  public:
    using TextEvent = platform::Event<const std::string&>;

    // The accessors return the shared event by mutable reference, not a copy: subscribers attach
    // through it, and the static reset clears through it.
    static TextEvent& _pOnReceiveConversionData() { return _onReceiveConversionData; }
    static TextEvent& _pOnReceiveConversionDataWithError() { return _onReceiveConversionDataWithError; }
    static TextEvent& _pOnFinishValidateReceipt() { return _onFinishValidateReceipt; }
    static TextEvent& _pOnFinishValidateReceiptWithError() { return _onFinishValidateReceiptWithError; }
    static TextEvent& _pOnAppOpenAttribution() { return _onAppOpenAttribution; }
    static TextEvent& _pOnAppOpenAttributionFailure() { return _onAppOpenAttributionFailure; }
    static platform::Event<>& _pOnInAppBillingSuccess() { return _onInAppBillingSuccess; }
    static TextEvent& _pOnInAppBillingFailure() { return _onInAppBillingFailure; }
    static TextEvent& _pOnInviteLinkGenerated() { return _onInviteLinkGenerated; }

    // These are ordinary instance methods, so a component must exist to receive a result, although
    // the events they raise are shared.
    void didReceiveConversionData(const std::string& conversionData);
    void didReceiveConversionDataWithError(const std::string& error);
    void didFinishValidateReceipt(const std::string& validateResult);
    void didFinishValidateReceiptWithError(const std::string& error);
    void onAppOpenAttribution(const std::string& validateResult);
    void onAppOpenAttributionFailure(const std::string& error);
    void onInAppBillingSuccess();
    void onInAppBillingFailure(const std::string& error);
    void onInviteLinkGenerated(const std::string& link);

    void OnStart() override;

  private:
    void printCallback(const std::string& str);

    // Inline statics are defined here in the class, so the source file needs no separate
    // definitions; every instance raises the same events.
    static inline TextEvent _onReceiveConversionData;
    static inline TextEvent _onReceiveConversionDataWithError;
    static inline TextEvent _onFinishValidateReceipt;
    static inline TextEvent _onFinishValidateReceiptWithError;
    static inline TextEvent _onAppOpenAttribution;
    static inline TextEvent _onAppOpenAttributionFailure;
    static inline platform::Event<> _onInAppBillingSuccess;
    static inline TextEvent _onInAppBillingFailure;
    static inline TextEvent _onInviteLinkGenerated;
};
