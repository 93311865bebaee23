#pragma once
// A component that writes every hook it gets into a shared journal, as "<object>.<hook>".

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace velm::test {

std::vector<std::string>& Journal();

class Probe : public platform::Component {
    VELM_OBJECT(Probe, platform::Component)

  public:
    int _value = 0;
    platform::Ref<platform::SceneObject> _target;
    platform::Ref<Probe> _peer;
    std::vector<int> _numbers;

    void OnAwake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnStart() override { Note("Start"); }
    void OnUpdate() override { Note("Update"); }
    void OnFixedUpdate() override { Note("FixedUpdate"); }
    void OnLateUpdate() override { Note("LateUpdate"); }
    void OnDestroyed() override { Note("OnDestroy"); }
    void Ping() { Note("Ping"); }

    void Note(const std::string& what) { Journal().push_back(sceneObject().name() + "." + what); }
};

// Only per-frame, for checking the loop calls nothing else.
class UpdateOnly : public platform::Component {
    VELM_OBJECT(UpdateOnly, platform::Component)

  public:
    int updates = 0;
    void OnUpdate() override { ++updates; }
};

}  // namespace velm::test
