/*
 * Carries out the calls that data attaches to UI events, and reads, writes and copies them. Invoke
 * goes from the live target to a receiver through FindReceiver, then to a method looked up by name
 * on the receiver's type, and logs and gives up at the first step that fails. Names are looked up
 * at each invocation, so reading does not check that a component type or method exists.
 */
#include "platform/ui/UiEvent.h"

#include "platform/core/Log.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneObject.h"

namespace platform {

namespace {

constexpr const char* LOG_TAG = "[UiEvent] ";

// The object whose method the call names, or null (logged).
Object* FindReceiver(const PersistentCall& call, Object& target) {
    // Stays null when the call names no component, which switches the search below from matching
    // by type to matching by method.
    const TypeInfo* wanted = nullptr;
    if (!call.component.empty()) {
        wanted = TypeRegistry::Instance().Find(call.component);
        if (wanted == nullptr) {
            Log::Error(LOG_TAG,
                       "Unknown component type \"" + call.component + "\" in the call to " + call.method +
                           " on " + target.ToString(),
                       &target);
            return nullptr;
        }
    }
    if (auto* object = dynamic_cast<SceneObject*>(&target)) {
        for (const auto& component : object->components()) {
            if (!component->IsAlive()) continue;
            // The first match in component order wins. A named type is matched without looking at
            // the method, so Invoke must still check that; with no name, a component lacking the
            // method is passed over.
            if (wanted != nullptr ? component->IsA(*wanted)
                                  : component->GetType().FindMethod(call.method) != nullptr)
                return component.get();
        }
        Log::Error(LOG_TAG,
                   "No component " + (wanted != nullptr ? call.component + " " : "") + "with the method " +
                       call.method + " on " + target.ToString(),
                   &target);
        return nullptr;
    }
    if (wanted != nullptr && !target.IsA(*wanted)) {
        Log::Error(LOG_TAG,
                   "The target " + target.ToString() + " of the call to " + call.method + " is not a " +
                       call.component,
                   &target);
        return nullptr;
    }
    return &target;
}

// A call may target any engine object: a scene object (with "component" naming the component on
// it) or a component itself.
Object* AcceptAnyObject(Object& found) {
    return &found;
}

void ReadTarget(Ref<Object>& target, const nlohmann::json& value, FieldContext& context) {
    if (value.is_null()) {
        target.Reset();
        return;
    }
    // When nothing is resolved the target is left as it was, which for Read is the empty reference
    // of a new call.
    Object* found = context.Resolve(value, &AcceptAnyObject);
    if (found != nullptr) target = Ref<Object>(found);
}

}  // namespace

void PersistentCall::Invoke(const nlohmann::json& dynamicArgument) const {
    Object* alive = target.get();
    if (alive == nullptr) {
        Log::Error(LOG_TAG, "The call to " + method + " has no live target");
        return;
    }
    Object* receiver = FindReceiver(*this, *alive);
    if (receiver == nullptr) return;
    // Needed even after FindReceiver, which checks the method only when it searches a scene object
    // with no component named.
    const MethodInfo* info = receiver->GetType().FindMethod(method);
    if (info == nullptr) {
        Log::Error(LOG_TAG, "No method " + method + " callable from data on " + receiver->ToString(),
                   receiver);
        return;
    }
    // The call's own argument wins: a slider at 0.5 passes 3 to a call with the argument 3, and
    // 0.5 to one with none.
    info->invoke(*receiver, argument.is_null() ? dynamicArgument : argument);
}

void FieldTraits<PersistentCall>::Read(PersistentCall& field, const nlohmann::json& value,
                                       FieldContext& context) {
    if (!value.is_object()) {
        context.Error("a call {\"target\": ..., \"component\": ..., \"method\": ..., \"argument\": ...}");
        return;
    }
    // Filled aside and moved in at the end, so nothing from the field's earlier call survives in
    // keys left out.
    PersistentCall call;
    bool hasMethod = false;
    for (auto it = value.begin(); it != value.end(); ++it) {
        FieldPathScope scope(context, "." + it.key());
        if (it.key() == "target") {
            ReadTarget(call.target, it.value(), context);
        } else if (it.key() == "component") {
            FieldTraits<std::string>::Read(call.component, it.value(), context);
        } else if (it.key() == "method") {
            if (it.value().is_string() && !it.value().get<std::string>().empty()) {
                call.method = it.value().get<std::string>();
                hasMethod = true;
            } else {
                context.Error("a method name");
            }
        } else if (it.key() == "argument") {
            // Arrays and objects are refused; null is let through and means the same as leaving
            // the argument out.
            if (it.value().is_primitive())
                call.argument = it.value();
            else
                context.Error("a number, a text, a bool or null");
        } else {
            context.Error("\"target\", \"component\", \"method\" or \"argument\"");
        }
    }
    // Only a missing key is reported here; a key with a bad value has already been reported in the
    // loop under the same path.
    if (!hasMethod && value.find("method") == value.end()) {
        FieldPathScope scope(context, ".method");
        context.Error("a method name");
    }
    field = std::move(call);
}

nlohmann::json FieldTraits<PersistentCall>::Write(const PersistentCall& field, FieldContext& context) {
    nlohmann::json out = nlohmann::json::object();
    out["target"] = context.Describe(field.target.get());
    if (!field.component.empty()) out["component"] = field.component;
    out["method"] = field.method;
    if (!field.argument.is_null()) out["argument"] = field.argument;
    return out;
}

void FieldTraits<PersistentCall>::Copy(const PersistentCall& from, PersistentCall& to,
                                       FieldContext& context) {
    // A live target goes through Remap, so that a copied element can call into its own copy rather
    // than the original.
    if (Object* original = from.target.get(); original != nullptr)
        to.target = Ref<Object>(context.Remap(original));
    else
        to.target = from.target;  // keeps the identity of a dead target
    to.component = from.component;
    to.method = from.method;
    to.argument = from.argument;
}

}  // namespace platform
