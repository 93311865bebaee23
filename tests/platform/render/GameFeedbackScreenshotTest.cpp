// The game's feedback as a player sees it in the window, each at the moment it shows: the joystick
// under the finger while the scripted player mines its way through the first level, the TNT's
// flash and fire the frame after its charges go off, and the level-complete card with the level's
// figures.

#include <cmath>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "tests/platform/render/GameScreenshotFixture.h"

namespace velm::test {
namespace {

// The colour classes below were read off the game's own screenshots: the tan ground is about
// (194, 158, 120), the ring's translucent white over it about (224, 207, 187).

// The joystick's ring: a light, nearly grey pixel (the ground is neither).
bool RingLight(const Rgb& p) {
    const int lo = std::min({p[0], p[1], p[2]});
    const int hi = std::max({p[0], p[1], p[2]});
    return lo >= 175 && hi - lo <= 50;
}

// The flash: near white, warm rather than blue (silver flecks are bluish).
bool FlashWhite(const Rgb& p) {
    return p[0] >= 240 && p[1] >= 225 && p[2] >= 150 && p[0] >= p[2];
}

// Fire: a strong orange.
bool FireOrange(const Rgb& p) {
    return p[0] >= 215 && p[1] >= 90 && p[1] <= 195 && p[2] <= 100 && p[0] - p[1] >= 50;
}

class GameFeedbackScreenshotTest : public GameScreenshotFixture {
  protected:
    // The game's window after `frames` frames of the scripted player with `seed`.
    Picture Shot(const std::string& name, int frames, int seed, const std::string& more = "") {
        const fs::path shot = dir_ / (name + ".png");
        const int status =
            RunMiningGame(dir_,
                          "--autoplay --screenshot '" + shot.string() + "' --frames " +
                              std::to_string(frames) + " --seed " + std::to_string(seed) + " " + more,
                          output_);
        EXPECT_EQ(status, 0) << output_;
        fs::remove_all(dir_ / "data");
        return Picture(shot);
    }
    // Pixels of a class in the 3D view below the top bar.
    int InView(const Picture& picture, bool (*wanted)(const Rgb&)) {
        const platform::Rect bar = ScreenRect("HUD/Top Bar");
        return picture.Count({0, 0, static_cast<float>(picture.width()), bar.yMin()},
                             [wanted](const Rgb& p) { return wanted(p); });
    }
};

// The scripted player presses for its drags at the middle of the screen, 30% up from the bottom
// (no button lies there). At frame 590 of seed 7, in its first boost, it has banked its first
// rock's ore and walks from the forge to the upgrade pad while the coins pop up: the ring is round
// that point and the knob inside it.
TEST_F(GameFeedbackScreenshotTest,
       TheJoystickShowsUnderTheFingerWhileTheMinerWalksBetweenTheRocksAndTheBase) {
    VELM_REQUIRE_DISPLAY();
    const Picture picture = Shot("joystick", 590, 7);
    ASSERT_TRUE(picture.loaded()) << output_;
    LayOutHud();
    const float scale = ComponentOf<platform::Canvas>("HUD").scaleFactor();
    const platform::Vector2 press{0.5f * static_cast<float>(picture.width()),
                                  0.3f * static_cast<float>(picture.height())};
    const float ring = ScreenRect("HUD/Joystick/Ring").width;
    ASSERT_GT(ring, 0);
    // The ring's sprite draws its line a little inside its square's edge.
    int onRing = 0, samples = 0;
    for (int step = 0; step < 72; ++step, ++samples) {
        const float angle = static_cast<float>(step) * 3.14159274f / 36;
        bool lit = false;
        for (float r = 0.36f * ring; r <= 0.46f * ring && !lit; r += 1)
            picture.ForEach({press.x + r * std::cos(angle), press.y + r * std::sin(angle), 1, 1},
                            [&](int, int, const Rgb& p) { lit = lit || RingLight(p); });
        onRing += lit;
    }
    EXPECT_GT(onRing, samples * 2 / 3)
        << "no ring round " << press << " (" << onRing << " of " << samples << ")";
    const Shade knob{{1, 0.88f, 0.4f}, 0.06f, 0.85f, 1.1f};
    const float reach = 110 * scale;
    EXPECT_GT(picture.Count({press.x - reach, press.y - reach, 2 * reach, 2 * reach}, knob), 600)
        << "no knob inside the ring";
}

// Seed 7's first volley goes off in frame 305 (two charges; a third in frame 321). The frame
// before shows no flash and little fire; the frame after, each explosion is a white flash with
// fire in it, above the ground.
TEST_F(GameFeedbackScreenshotTest, TheTntGoesOffWithAFlashAndFire) {
    VELM_REQUIRE_DISPLAY();
    const Picture before = Shot("before", 304, 7);
    const Picture flash = Shot("flash", 306, 7);
    ASSERT_TRUE(before.loaded() && flash.loaded()) << output_;
    LayOutHud();
    const int whiteBefore = InView(before, FlashWhite), whiteAfter = InView(flash, FlashWhite);
    const int fireBefore = InView(before, FireOrange), fireAfter = InView(flash, FireOrange);
    EXPECT_GT(whiteAfter - whiteBefore, 5000)
        << whiteBefore << " flash pixels before, " << whiteAfter << " at it";
    EXPECT_GT(fireAfter - fireBefore, 3000) << fireBefore << " fire pixels before, " << fireAfter << " at it";
}

// Seed 7 completes level 1 in frame 2574 at a frame time of 0.1 s; the scripted player reads the
// card for 1.5 s before it continues, so in frame 2584 the card has grown to its full size and
// shows the title, the level's figures as the game logged them, and the continue button.
TEST_F(GameFeedbackScreenshotTest, TheLevelCompleteCardShowsTheLevelsFigures) {
    VELM_REQUIRE_DISPLAY();
    const Picture picture = Shot("complete", 2584, 7, "--frame-time 0.1");
    ASSERT_TRUE(picture.loaded()) << output_;
    std::smatch figures;
    ASSERT_TRUE(std::regex_search(output_, figures, std::regex("Level 1 complete after [0-9]+ s: ([^\\n]+)")))
        << output_;
    EXPECT_NE(figures[1].str().find("ROCKS BROKEN"), std::string::npos) << figures[1];
    LayOutHud();
    EXPECT_GT(Inked(picture, "HUD/Level Complete/Card/Title"), 1500) << "no title";
    // Three lines of figures in the summary's colour across the middle of the card.
    const platform::Rect summary = ScreenRect("HUD/Level Complete/Card/Summary");
    const auto glyph = GlyphOf(ComponentOf<platform::Text>("HUD/Level Complete/Card/Summary").color());
    int rows = 0;
    for (float y = summary.yMin(); y < summary.yMax(); y += 1)
        rows += picture.Count({summary.x, y, summary.width, 1}, glyph) > 3;
    EXPECT_GT(rows, 30) << "no figures in " << summary;
    const platform::Rect button = MiddleBand(ScreenRect("HUD/Level Complete/Card/Continue Button"));
    const Shade green{{0.2f, 0.62f, 0.26f}, 0.06f, 0.8f, 1.2f};
    EXPECT_GT(picture.Count(button, green), static_cast<int>(button.width * button.height / 2))
        << "no continue button at " << button;
}

}  // namespace
}  // namespace velm::test
