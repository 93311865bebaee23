#pragma once
// Turns the player's actions into what a finger does on the screen, through a scripted input: a
// walk is a press on free screen (no button under it) followed by a drag held in the walking
// direction; standing is letting go; a click is a press and a release on one point, a frame
// each. Call one of Drag, Release or Click once per frame, before the frame that should see it.

#include "platform/input/InputSource.h"
#include "platform/math/Vector2.h"

namespace velm::app {

class PointerDriver {
  public:
    // How far the finger is dragged from its press point, as a share of the smaller screen side
    // (the game starts a drag at 2.5 %).
    static constexpr float DRAG_LENGTH_SCREEN_SHARE = 0.12f;

    explicit PointerDriver(platform::ScriptedInput& input) : input_(input) {}

    // Drags towards `screenDirection` (any length; zero keeps the finger where it is).
    void Drag(const platform::Vector2& screenDirection);
    void Release();
    // A click already under way is finished before anything else is done.
    void Click(const platform::Vector2& point);

    bool clicking() const { return phase_ == Phase::ClickPending || phase_ == Phase::ClickDown; }
    bool dragging() const { return phase_ == Phase::Dragging; }
    const platform::Vector2& pressPoint() const { return pressPoint_; }

    // A point to press for a drag with no button under it (the centre of the screen's lower half
    // when all are covered).
    static platform::Vector2 ChooseDragPressPoint();

  private:
    enum class Phase {
        Up,
        Dragging,
        ClickPending,  // the drag was let go; the press comes next frame
        ClickDown,     // pressed; the release comes next frame
    };
    void ContinueClick();

    platform::ScriptedInput& input_;
    Phase phase_ = Phase::Up;
    platform::Vector2 pressPoint_;
    platform::Vector2 clickPoint_;
};

}  // namespace velm::app
