/*
 * Keeps the installed page for calls out of the game and routes messages coming in to components
 * of a named scene object. SendMessage does not consult the installed page, so messages can be
 * delivered without one. A static reset drops the page, after which Get returns null.
 */
#include "platform/web/PageBridge.h"

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace platform {

namespace {

std::shared_ptr<IPageBridge>& Installed() {
    static std::shared_ptr<IPageBridge> installed;
    return installed;
}

const bool kResetRegistered = StaticReset::Register([] { Installed().reset(); });

}  // namespace

IPageBridge* PageBridge::Get() {
    (void)kResetRegistered;
    return Installed().get();
}

void PageBridge::Set(std::shared_ptr<IPageBridge> page) {
    Installed() = std::move(page);
}

bool PageBridge::SendMessage(const std::string& objectFullName, const std::string& operation,
                             const std::string& message) {
    SceneObject* target = World::Get().Find(objectFullName);
    if (target == nullptr) {
        Log::Warning("Page message for unknown object '" + objectFullName + "' (" + operation + ")");
        return false;
    }
    // One acceptance is enough for success, but the remaining receivers still get the message.
    bool taken = false;
    // Receivers are found again for each message: one may have been removed by the previous one.
    for (Ref<Component> receiver : target->GetComponents<Component>()) {
        // The cast gives null for a component that does not take page messages, which is then
        // passed over.
        auto* asReceiver = dynamic_cast<IPageMessageReceiver*>(receiver.get());
        if (asReceiver != nullptr && receiver && asReceiver->ReceivePageMessage(operation, message))
            taken = true;
    }
    if (!taken) Log::Warning("Page message '" + operation + "' not taken by '" + objectFullName + "'");
    return taken;
}

}  // namespace platform
