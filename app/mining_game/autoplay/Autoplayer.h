#pragma once
// The scripted player: an input source that, each frame, looks at the game as a person would
// (GameView), decides what to do (AutoplayDecisions) and does it with the pointer only
// (PointerDriver): presses, drags, releases and button clicks. Give it to the engine as the
// input source, headless or in a window.

#include "app/mining_game/autoplay/AutoplayDecisions.h"
#include "app/mining_game/autoplay/GameView.h"
#include "app/mining_game/autoplay/PointerDriver.h"
#include "platform/input/InputSource.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace velm::app {

class Autoplayer final : public platform::InputSource {
  public:
    static constexpr const char* LOG_TAG = "[Autoplayer] ";

    explicit Autoplayer(const AutoplaySettings& settings = {});

    platform::InputSnapshot Poll() override;

    const AutoplayDecisions& decisions() const { return decisions_; }

    // The screen direction of a walk from `from` towards `towards` on the ground: the world's x
    // and z axes as the main camera shows them at `from` (screen right and up when there is no
    // camera to ask).
    static platform::Vector2 ScreenDirection(const platform::Vector3& from, const platform::Vector3& towards);

  private:
    void Play();

    GameView view_;
    AutoplayDecisions decisions_;
    platform::ScriptedInput input_;
    PointerDriver pointer_;
};

}  // namespace velm::app
