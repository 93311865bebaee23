/*
 * Turns a pointer click on the label into the id of the link under it, then hands that id either
 * to the subscribers of _onHandleLink or to the virtual OnHandleLink, whose base version opens it
 * as a URL.
 */
#include "framework/ui/HyperlinkHandler.h"

#include "platform/device/UrlOpener.h"
#include "platform/scene/SceneObject.h"

namespace VelmEngine {

void HyperlinkHandler::Reflect(platform::TypeBuilder<HyperlinkHandler>& type) {
    type.Field("_linkText", &HyperlinkHandler::_linkText);
}
VELM_DEFINE_TYPE(HyperlinkHandler, "VelmEngine.HyperlinkHandler")

platform::Text* HyperlinkHandler::_pLinkText() {
    // A lookup that finds nothing leaves the reference empty, so the next click searches again.
    if (!_linkText) _linkText = sceneObject().GetComponent<platform::Text>();
    return _linkText.get();
}

void HyperlinkHandler::OnPointerClick(const platform::PointerEventData& eventData) {
    // An object without a label has no links to click.
    const platform::Text* label = _pLinkText();
    if (label == nullptr) return;
    const int index = label->FindIntersectingLink(eventData.position, _pCamera());
    if (index < 0) return;
    const std::string link = label->parsedText().links[static_cast<size_t>(index)].linkId;
    // Subscribers replace OnHandleLink: with even one attached, neither an override nor the URL
    // opening runs.
    if (_onHandleLink.HasSubscribers()) {
        _onHandleLink.Raise(link);
        return;
    }
    OnHandleLink(link);
}

void HyperlinkHandler::OnHandleLink(const std::string& link) {
    DefaultHandleLink(link);
}

void HyperlinkHandler::DefaultHandleLink(const std::string& link) {
    platform::UrlOpener::OpenURL(link);
}

}  // namespace VelmEngine
