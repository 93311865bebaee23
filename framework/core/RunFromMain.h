#pragma once
// Marker placed in the first scene: code asks whether the application started from there.

#include "platform/core/Reflection.h"
#include "platform/core/StaticReset.h"
#include "platform/scene/Component.h"

class RunFromMain : public platform::Component {
    VELM_OBJECT(RunFromMain, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[RunFromMain] ";

    // Warns when false.
    static bool _pDidRunFromMain();

    void OnAwake() override;

  private:
    static inline bool _didRunFromMain = false;
    static inline const bool _resetRegistered =
        platform::StaticReset::Register([] { _didRunFromMain = false; });
};
