// The game's own screenshot after ten seconds of the scripted player shows what a player sees: the
// HUD's money and ore counters where the Game scene's canvas puts them at that screen size, and in
// the 3D view the miner, rocks and the players' base, found by the colours their scene and
// template files give their shapes (lit, shaded and fogged as the renderer draws them).

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/render/GameScreenshotFixture.h"

namespace velm::test {
namespace {

// About the miner's height on this screen: its helmet and vest lie this close to its torso.
constexpr float kMinerReach = 60;

using GameScreenshotTest = GameScreenshotFixture;

TEST_F(GameScreenshotTest, ShowsTheHudTheMinerRocksAndTheBase) {
    VELM_REQUIRE_DISPLAY();
    const fs::path shot = dir_ / "game.png";
    ASSERT_EQ(RunMiningGame(dir_,
                            "--autoplay --screenshot '" + shot.string() + "' --frames 600 --screen " +
                                std::to_string(kWidth) + "x" + std::to_string(kHeight) + " --seed 7",
                            output_),
              0)
        << output_;
    std::smatch done;
    ASSERT_TRUE(std::regex_search(output_, done, std::regex("done: .* money ([^,\\s]+)"))) << output_;
    const std::string money = done[1];
    const Picture picture(shot);
    ASSERT_TRUE(picture.loaded()) << output_;
    ASSERT_EQ(picture.width(), kWidth);
    ASSERT_EQ(picture.height(), kHeight);

    // The HUD laid out here as the game lays it out on the same screen.
    const Json game = ReadJson(platform::AssetsFolder::Scenes() / "Game.json");
    const Json& objects = game.at("objects");
    platform::Screen::SetSize(kWidth, kHeight);
    const Json hudScene{{"objects", Json::array({HudOnly(EntryAt(objects, "HUD"))})}};
    auto loaded = platform::SceneFile::LoadFromText(hudScene.dump(), "Game.json (HUD)", "HUD");
    ASSERT_TRUE(loaded.ok()) << loaded.FirstError();
    platform::Canvas::UpdateLayoutAll();
    const float scale = ComponentOf<platform::Canvas>("HUD").scaleFactor();

    // The money label: the run's money in the label's colour, about as wide as its characters.
    {
        const platform::Text& label = ComponentOf<platform::Text>("HUD/Top Bar/Coins");
        const auto glyph = GlyphOf(label.color());
        float left = static_cast<float>(kWidth), right = 0;
        int inked = 0;
        picture.ForEach(ScreenRect("HUD/Top Bar/Coins"), [&](int x, int, const Rgb& pixel) {
            if (!glyph(pixel)) return;
            ++inked;
            left = std::min(left, static_cast<float>(x));
            right = std::max(right, static_cast<float>(x + 1));
        });
        const float em = label.fontSize() * scale;
        const float characters = static_cast<float>(money.size());
        EXPECT_GT(inked, 20 * static_cast<int>(money.size()))
            << "no money label in " << ScreenRect("HUD/Top Bar/Coins");
        EXPECT_GE(right - left, 0.35f * em * characters) << "the label is narrower than '" << money << "'";
        EXPECT_LE(right - left, 0.75f * em * characters) << "the label is wider than '" << money << "'";
        const platform::Rect coin = ScreenRect("HUD/Top Bar/Coin Icon");
        const Shade coinTint{ComponentOf<platform::Image>("HUD/Top Bar/Coin Icon").sprite().color, 0.1f, 0.5f,
                             1.3f};
        EXPECT_GT(picture.Count(coin, coinTint), static_cast<int>(coin.width * coin.height / 4))
            << "no coin in " << coin;
    }

    // Each ore counter: its dark back, its ore's icon and a count. The counters pop in and out
    // around their middle, so only their middle band is sure to be covered at every moment.
    const std::vector<std::string> ores{"Silver", "Gold", "Topaz", "Ruby", "Emerald"};
    std::vector<platform::Rect> hud{ScreenRect("HUD/Top Bar"), ScreenRect("HUD/TNT Button")};
    for (const std::string& ore : ores) {
        SCOPED_TRACE(ore);
        const std::string counter = "HUD/Held Ore/" + ore;
        const platform::Rect band = MiddleBand(ScreenRect(counter));
        hud.push_back(ScreenRect(counter));
        EXPECT_GT(picture.Count(band, Dark), static_cast<int>(band.width * band.height / 2))
            << "no back in " << band;
        const platform::Rect icon = Intersection(ScreenRect(counter + "/Content/Icon"), band);
        const Shade tint{ComponentOf<platform::Image>(counter + "/Content/Icon").sprite().color, 0.08f, 0.5f,
                         1.3f};
        EXPECT_GT(picture.Count(icon, tint), static_cast<int>(icon.width * icon.height / 8))
            << "no icon in " << icon;
        const platform::Rect count = Intersection(ScreenRect(counter + "/Content/Count"), band);
        const auto glyph = GlyphOf(ComponentOf<platform::Text>(counter + "/Content/Count").color());
        EXPECT_GT(picture.Count(count, glyph), 15) << "no count in " << count;
    }

    // The 3D view: everything the HUD leaves uncovered.
    auto inView = [&](int x, int y) {
        const platform::Vector2 centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        return std::none_of(hud.begin(), hud.end(),
                            [&](const platform::Rect& r) { return r.Contains(centre); });
    };
    auto countInView = [&](const platform::Rect& area, const Shade& shade) {
        int count = 0;
        picture.ForEach(area, [&](int x, int y, const Rgb& pixel) { count += inView(x, y) && shade(pixel); });
        return count;
    };

    // The miner: its torso's blue, with its vest and helmet around it.
    const Shade torso{ShapeColour(objects, "Miner/Model/Body/Torso"), 0.08f, 0.5f, 1.6f};
    const Shade vest{ShapeColour(objects, "Miner/Model/Body/Vest"), 0.08f, 0.6f, 1.3f};
    const Shade helmet{ShapeColour(objects, "Miner/Model/Body/Helmet"), 0.08f, 0.6f, 1.3f};
    int torsoPixels = 0;
    platform::Vector2 torsoSum{0, 0};
    picture.ForEach(picture.bounds(), [&](int x, int y, const Rgb& pixel) {
        if (!inView(x, y) || !torso(pixel)) return;
        ++torsoPixels;
        torsoSum = torsoSum + platform::Vector2{static_cast<float>(x), static_cast<float>(y)};
    });
    ASSERT_GT(torsoPixels, 60) << "no miner in view";
    const platform::Vector2 miner = torsoSum / static_cast<float>(torsoPixels);
    const platform::Rect around{miner.x - kMinerReach, miner.y - kMinerReach, 2 * kMinerReach,
                                2 * kMinerReach};
    EXPECT_GT(countInView(around, vest), 100) << "no vest near the miner's torso at " << miner;
    EXPECT_GT(countInView(around, helmet), 60) << "no helmet near the miner's torso at " << miner;

    // Rocks of the first level: their grey-brown facets and their ore crystals.
    const Json rock = TemplateAt(objects, "Levels/Level 1/Rocks/Rock 01");
    const Json& rockParts = rock.at("children");
    EXPECT_GT(countInView(picture.bounds(), {MeshColour(rockParts, "Whole"), 0.05f, 0.5f, 1.5f}), 1500)
        << "no rocks in view";
    EXPECT_GT(countInView(picture.bounds(), {MeshColour(rockParts, "Whole", 1), 0.05f, 0.6f, 1.3f}), 60)
        << "no ore crystals in view";

    // The players' base: the anvil's pad and the forge's furnace.
    const Json base = TemplateAt(objects, "Levels/Level 1/Base");
    const Json& baseParts = base.at("children");
    EXPECT_GT(countInView(picture.bounds(), {ShapeColour(baseParts, "Anvil Pad/Pad"), 0.06f, 0.6f, 1.4f}),
              3000)
        << "no upgrade pad in view";
    EXPECT_GT(countInView(picture.bounds(), {MeshColour(baseParts, "Forge/Furnace"), 0.04f, 0.5f, 1.6f}),
              1500)
        << "no forge in view";
}

// The first frames of a new game: "LEVEL 1" and the power on the top bar, and the bar to the next
// base there but still empty (the miner stands at its base).
TEST_F(GameScreenshotTest, TheStartShowsTheLevelThePowerAndAnEmptyBarToTheNextBase) {
    VELM_REQUIRE_DISPLAY();
    const fs::path shot = dir_ / "start.png";
    ASSERT_EQ(RunMiningGame(dir_, "--screenshot '" + shot.string() + "' --frames 60 --seed 1", output_), 0)
        << output_;
    const Picture picture(shot);
    ASSERT_TRUE(picture.loaded()) << output_;
    LayOutHud();
    EXPECT_GT(Inked(picture, "HUD/Top Bar/Level"), 300) << "no level label";
    EXPECT_GT(Inked(picture, "HUD/Top Bar/Power"), 200) << "no power label";
    const platform::Rect bar = ScreenRect("HUD/Top Bar/Progress");
    const Shade fill{{0.45f, 0.85f, 0.35f}, 0.08f, 0.8f, 1.2f};
    EXPECT_GT(picture.Count(bar, Dark), static_cast<int>(bar.width * bar.height * 0.9f))
        << "no bar in " << bar;
    EXPECT_LT(picture.Count(bar, fill), static_cast<int>(bar.width * bar.height * 0.05f))
        << "a bar already filled";
}

// The first view of a new game: the ground reaches the bottom of the screen (no void below the
// miner), and the rocks, the base's forge, anvil and tent, and the shadows below the miner and the
// rocks show.
TEST_F(GameScreenshotTest, TheStartShowsGroundToTheBottomEdgeRocksTheBaseAndShadows) {
    VELM_REQUIRE_DISPLAY();
    const fs::path shot = dir_ / "start.png";
    ASSERT_EQ(RunMiningGame(dir_, "--screenshot '" + shot.string() + "' --frames 60 --seed 1", output_), 0)
        << output_;
    const Picture picture(shot);
    ASSERT_TRUE(picture.loaded()) << output_;
    LayOutHud();
    const Json game = ReadJson(platform::AssetsFolder::Scenes() / "Game.json");
    const Json& objects = game.at("objects");
    const std::vector<platform::Rect> hud{ScreenRect("HUD/Top Bar"), ScreenRect("HUD/TNT Button")};
    auto countInView = [&](const platform::Rect& area, const std::function<bool(const Rgb&)>& wanted) {
        int count = 0, all = 0;
        picture.ForEach(area, [&](int x, int y, const Rgb& pixel) {
            const platform::Vector2 centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            if (std::any_of(hud.begin(), hud.end(),
                            [&](const platform::Rect& r) { return r.Contains(centre); }))
                return;
            ++all;
            count += wanted(pixel);
        });
        return std::pair{count, all};
    };

    // The bottom tenth of the screen: ground (the level's, and its darker edge behind the back wall)
    // and the low boulders along that wall, nothing of the dark floor or the fog colour beyond.
    const platform::Color ground = ShapeColour(objects, "Levels/Level 1/Ground");
    const platform::Color ledge = MeshColour(objects, "Walls/Back Edge/Boulder 1");
    const Shade groundLit{ground, 0.06f, 0.75f, 1.3f};
    const Shade ledgeLit{ledge, 0.06f, 0.35f, 1.6f};
    const auto [covered, bottom] =
        countInView({0, 0, static_cast<float>(picture.width()), static_cast<float>(picture.height()) * 0.1f},
                    [&](const Rgb& pixel) { return groundLit(pixel) || ledgeLit(pixel); });
    ASSERT_GT(bottom, 0);
    EXPECT_GT(covered, bottom * 9 / 10)
        << "the bottom of the view is not ground: " << covered << " of " << bottom;

    // Rocks, their crystals, and the base's forge, anvil and tent.
    const Json rock = TemplateAt(objects, "Levels/Level 1/Rocks/Rock 01");
    const Json base = TemplateAt(objects, "Levels/Level 1/Base");
    struct Seen {
        std::string what;
        Shade shade;
        int atLeast;
    };
    for (const Seen& seen : std::vector<Seen>{
             {"rocks", {MeshColour(rock.at("children"), "Whole"), 0.05f, 0.5f, 1.5f}, 1000},
             {"ore crystals", {MeshColour(rock.at("children"), "Whole", 1), 0.05f, 0.6f, 1.3f}, 40},
             {"forge", {MeshColour(base.at("children"), "Forge/Furnace"), 0.04f, 0.5f, 1.6f}, 1500},
             {"anvil", {MeshColour(base.at("children"), "Anvil/Model", 1), 0.04f, 0.6f, 1.5f}, 100},
             {"tent", {MeshColour(base.at("children"), "Tent/Canvas"), 0.04f, 0.6f, 1.3f}, 1000},
         }) {
        EXPECT_GT(countInView(picture.bounds(), seen.shade).first, seen.atLeast)
            << "no " << seen.what << " in view";
    }

    // Shadows: ground darkened to about half (the soft edges around their darker middles) below
    // the miner and the rocks; lit open ground is never this dark.
    const Shade shadowed{ground, 0.08f, 0.4f, 0.68f};
    const Shade torso{ShapeColour(objects, "Miner/Model/Body/Torso"), 0.08f, 0.5f, 1.6f};
    int torsoPixels = 0;
    platform::Vector2 torsoSum{0, 0};
    picture.ForEach(picture.bounds(), [&](int x, int y, const Rgb& pixel) {
        if (!torso(pixel)) return;
        ++torsoPixels;
        torsoSum = torsoSum + platform::Vector2{static_cast<float>(x), static_cast<float>(y)};
    });
    ASSERT_GT(torsoPixels, 60) << "no miner in view";
    const platform::Vector2 miner = torsoSum / static_cast<float>(torsoPixels);
    EXPECT_GT(
        countInView({miner.x - kMinerReach, miner.y - kMinerReach, 2 * kMinerReach, kMinerReach}, shadowed)
            .first,
        150)
        << "no shadow below the miner at " << miner;
    // Around the rocks: ground this dark within a few pixels of a rock's facets (the cliffs, of
    // the same hue and as dark, stand apart from them).
    const Shade rockLit{MeshColour(rock.at("children"), "Whole"), 0.05f, 0.5f, 1.5f};
    std::vector<char> isRock(static_cast<std::size_t>(picture.width() * picture.height()), 0);
    picture.ForEach(picture.bounds(), [&](int x, int y, const Rgb& pixel) {
        isRock[static_cast<std::size_t>(y * picture.width() + x)] = rockLit(pixel);
    });
    auto nearRock = [&](int x, int y) {
        constexpr int kReach = 10;
        for (const auto& [dx, dy] : {std::pair{kReach, 0}, {-kReach, 0}, {0, kReach}, {0, -kReach}}) {
            const int nx = x + dx, ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < picture.width() && ny < picture.height() &&
                isRock[static_cast<std::size_t>(ny * picture.width() + nx)])
                return true;
        }
        return false;
    };
    int aroundRocks = 0;
    picture.ForEach(picture.bounds(), [&](int x, int y, const Rgb& pixel) {
        aroundRocks += shadowed(pixel) && nearRock(x, y);
    });
    EXPECT_GT(aroundRocks, 500) << "no shadows below the rocks";
}

// The scripted player buys upgrades until the next one costs more than it has (seed 7: its first
// rocks buy powers 2 and 3, and the next costs 54 with 9 left): while it still stands at the anvil
// the button is grey and says what is missing.
TEST_F(GameScreenshotTest, AnUnaffordableUpgradeIsDimmedAndSaysWhatIsMissing) {
    VELM_REQUIRE_DISPLAY();
    const fs::path shot = dir_ / "dimmed.png";
    ASSERT_EQ(
        RunMiningGame(dir_, "--autoplay --screenshot '" + shot.string() + "' --frames 640 --seed 7", output_),
        0)
        << output_;
    const Picture picture(shot);
    ASSERT_TRUE(picture.loaded()) << output_;
    LayOutHud();
    EXPECT_GT(Inked(picture, "HUD/Upgrade Panel/Missing"), 150) << "no missing amount";
    const platform::Rect button = MiddleBand(ScreenRect("HUD/Upgrade Panel/Upgrade Button"));
    const Shade grey{{0.3f, 0.31f, 0.3f}, 0.06f, 0.8f, 1.2f};
    const Shade green{{0.2f, 0.62f, 0.26f}, 0.06f, 0.8f, 1.2f};
    // Coins of the last purchase still fly over it: most of it, not all, shows.
    EXPECT_GT(picture.Count(button, grey), static_cast<int>(button.width * button.height / 3))
        << "not dimmed";
    EXPECT_EQ(picture.Count(button, green), 0) << "still green";
}

}  // namespace
}  // namespace velm::test
