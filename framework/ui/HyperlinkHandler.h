#pragma once
// Makes the links of a rich-text label clickable: a click on a link tells the subscribers which
// link it was or, when nobody listens, opens the link as a URL (http and https only).

#include <string>

#include "platform/camera/Camera.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerClickHandler.h"
#include "platform/ui/Text.h"

namespace VelmEngine {

class HyperlinkHandler : public platform::Component, public platform::IPointerClickHandler {
    VELM_OBJECT(HyperlinkHandler, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[HyperlinkHandler] ";

    // The label set in the scene, or else the one on this object (looked up when first needed).
    platform::Text* _pLinkText();
    // Links are hit-tested in screen space: there is no camera.
    platform::Camera* _pCamera() const { return nullptr; }
    platform::Event<const std::string&>& _OnHandleLink() { return _onHandleLink; }

    void OnPointerClick(const platform::PointerEventData& eventData) override;
    virtual void OnHandleLink(const std::string& link);
    void DefaultHandleLink(const std::string& link);

  private:
    platform::Ref<platform::Text> _linkText;
    platform::Event<const std::string&> _onHandleLink;
};

}  // namespace VelmEngine
