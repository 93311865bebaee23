/*
 * Feeds hand-made SDL events to WindowInput and checks what the game reads from Input, without a
 * real window. Events passed to Handle gather until NextFrame, which polls them and advances Input
 * by one frame, so the place of each NextFrame call decides which events a frame sees.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/render/WindowInput.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using platform::Input;
using platform::KeyCode;
using platform::Vector2;
using platform::WindowInput;

// The event starts zeroed, so fields the tests do not set have a known value.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMove(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

class WindowInputTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // SDL counts y down from the top, the game up from the bottom. With a height of 600 a row
        // becomes 599 - y: 0 gives 599, 599 gives 0 and 500 gives 99.
        input_.SetWindowHeight(600);
    }
    // What the game sees in the next frame.
    void NextFrame() { Input::Advance(input_.Poll()); }
    WindowInput input_;
};

TEST_F(WindowInputTest, TheLeftButtonIsThePrimaryPointerWithYFromTheBottom) {
    input_.Handle(MouseMove(10, 0));  // the top row
    NextFrame();
    EXPECT_EQ(Input::pointerPosition(), Vector2(10, 599));
    input_.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 30, 599));  // the bottom row
    NextFrame();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_EQ(Input::pointerPosition(), Vector2(30, 0));
    input_.Handle(MouseMove(40, 500));
    NextFrame();
    // Down lasts for the one frame of the press, while GetPointer stays true until the release.
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_EQ(Input::pointerPosition(), Vector2(40, 99));
    input_.Handle(MouseButton(SDL_MOUSEBUTTONUP, 40, 500));
    NextFrame();
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());
    // Other buttons are not the pointer.
    input_.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT));
    NextFrame();
    EXPECT_FALSE(Input::GetPointerDown());
}

// By the time of the poll the button is up again, so its current state alone would miss the click.
// Both edges are kept for one frame, and the next frame, with no new events, clears them.
TEST_F(WindowInputTest, AClickBetweenTwoFramesIsSeenAsDownAndUp) {
    input_.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5));
    input_.Handle(MouseButton(SDL_MOUSEBUTTONUP, 5, 5));
    NextFrame();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointerUp());
    NextFrame();
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_FALSE(Input::GetPointerUp());
}

TEST_F(WindowInputTest, KeysAreHeldUntilReleasedOrTheWindowLosesFocus) {
    input_.Handle(Key(SDL_KEYDOWN, SDLK_SPACE));
    input_.Handle(Key(SDL_KEYDOWN, SDLK_d));
    input_.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5));
    NextFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    // The D key drives this axis to its positive end.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    input_.Handle(Key(SDL_KEYUP, SDLK_SPACE));
    NextFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    // No new event came for D in this frame; it counts as held because its release has not been
    // seen.
    EXPECT_TRUE(Input::GetKey(KeyCode::D));

    // After focus is lost, releases may go to another window. Keys and the button are therefore
    // let go here, and the pointer reports an up edge without any button event.
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input_.Handle(focusLost);
    NextFrame();
    EXPECT_FALSE(Input::GetKey(KeyCode::D));
    EXPECT_TRUE(Input::GetPointerUp());
}

TEST(KeyCodeFromSdlTest, MapsTheKeysTheEngineNames) {
    // Both ends of the letter, digit and function key runs are included, so a shifted range would
    // show.
    const std::pair<SDL_Keycode, KeyCode> cases[] = {
        {SDLK_a, KeyCode::A},           {SDLK_z, KeyCode::Z},           {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},      {SDLK_F1, KeyCode::F1},         {SDLK_F12, KeyCode::F12},
        {SDLK_RETURN, KeyCode::Return}, {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_RALT, KeyCode::RightAlt}, {SDLK_UP, KeyCode::UpArrow},    {SDLK_LEFT, KeyCode::LeftArrow},
    };
    for (auto [sdl, expected] : cases)
        EXPECT_EQ(platform::KeyCodeFromSdl(sdl), expected) << "SDL key " << sdl;
    // Keys without a counterpart give no value rather than some default key.
    EXPECT_EQ(platform::KeyCodeFromSdl(SDLK_F13), std::nullopt);
    EXPECT_EQ(platform::KeyCodeFromSdl(SDLK_CAPSLOCK), std::nullopt);
}

}  // namespace
}  // namespace velm::test
