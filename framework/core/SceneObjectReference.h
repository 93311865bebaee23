#pragma once
// Registers its scene object (or one of its components) under a name in a process-wide table,
// so code can find scene objects by name.

#include <optional>
#include <string>
#include <unordered_map>

#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/StaticReset.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

class SceneObjectReference : public platform::Component {
    VELM_OBJECT(SceneObjectReference, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[SceneObjectReference] ";

    // The registration name; the scene object's own name when empty.
    std::string _nameOverride;
    // Optional: the component this reference stands for.
    platform::Ref<platform::Component> _component;

    std::string _pName() const;
    // The type of `_component`, or the scene-object type without one; set when it wakes.
    const platform::TypeInfo* _pType() const { return _type; }

    static platform::SceneObject* FindGameObject(const std::string& name);
    template <class T>
    static T* FindComponent(const std::string& name);

    static void RegisterReference(SceneObjectReference& ref);
    static void UnregisterReference(SceneObjectReference& ref);
    // The reference's type is `type` or derives from it.
    static bool DoesReferenceMatchType(const SceneObjectReference& ref, const platform::TypeInfo& type);
    static bool DoesReferenceExactlyMatchType(const SceneObjectReference& ref,
                                              const platform::TypeInfo& type);

    // Recomputes the type only, for references whose component is set after they woke.
    void Initialize();

    void OnAwake() override;
    void OnDestroyed() override;

  private:
    // The live registered reference of that name, or null.
    static SceneObjectReference* Lookup(const std::string& name);

    const platform::TypeInfo* _type = nullptr;
    // The name of this reference's entry in the table, while it has one.
    std::optional<std::string> _registeredName;

    static inline std::unordered_map<std::string, platform::Ref<SceneObjectReference>> _sReferencesDict;
    static inline const bool _resetRegistered =
        platform::StaticReset::Register([] { _sReferencesDict.clear(); });
};

template <class T>
T* SceneObjectReference::FindComponent(const std::string& name) {
    SceneObjectReference* ref = Lookup(name);
    if (ref == nullptr) return nullptr;
    if (platform::Component* component = ref->_component.get()) {
        bool matches = true;
        if constexpr (requires { T::StaticType(); }) matches = DoesReferenceMatchType(*ref, T::StaticType());
        if (T* typed = dynamic_cast<T*>(component); typed != nullptr && matches) return typed;
    }
    return ref->sceneObject().GetComponent<T>();
}
