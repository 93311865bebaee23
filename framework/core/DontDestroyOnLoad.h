#pragma once
// Marks its own scene object to survive scene loads when it wakes; nothing else.

#include "platform/core/Reflection.h"
#include "platform/scene/Component.h"

class DontDestroyOnLoad : public platform::Component {
    VELM_OBJECT(DontDestroyOnLoad, platform::Component)

  public:
    void OnAwake() override;
};
