/*
 * Tests of a logger that counts loaded assets, groups identical ones and prints the result as a
 * text report. A snapshot comes from a hand-written census or from the assets alive at that
 * moment, including records added by a source that the fixture registers. Snapshots can be saved
 * in numbered slots, and a later state compared with a slot gives a difference that has the same
 * shape but signed counts. The expected reports are compared as exact text, so padding, order and
 * colour tags are all part of what is tested.
 */
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/debug/AssetLogger.h"
#include "platform/mesh/Mesh.h"
#include "platform/scene/LoadedAssets.h"
#include "platform/scene/Texture2D.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using VelmEngine::AssetLogger;

// Splits at newlines and drops them; a newline at the very end does not produce an extra empty
// line.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Compares whole lines, so a difference in padding or colour tags counts as a miss where a
// substring search might still succeed.
bool HasLine(const std::string& report, const std::string& line) {
    for (const std::string& l : LinesOf(report))
        if (l == line) return true;
    return false;
}

class AssetLoggerTest : public WorldFixture {
  protected:
    void TearDown() override {
        // The source's callback captures this, so it is removed before the fixture goes away. An
        // id of 0 means that the test added none.
        if (sourceId_ != 0) platform::LoadedAssets::RemoveSource(sourceId_);
        WorldFixture::TearDown();
    }
    // Shaders and materials come from a source, as the renderer would add them.
    void AddSource() {
        // The callback reads the member vectors each time it runs, so a test may change them after
        // adding the source and the next snapshot shows the change.
        sourceId_ = platform::LoadedAssets::AddSource([this](platform::AssetCensus& census) {
            census.shaders.insert(census.shaders.end(), shaders_.begin(), shaders_.end());
            census.materials.insert(census.materials.end(), materials_.begin(), materials_.end());
        });
    }
    // Three vertices and one submesh, matching the "vertexCount: 3" and "subMeshCount: 1" expected
    // in the report. The mesh counts as loaded only while the caller holds the pointer.
    static std::unique_ptr<platform::Mesh> MakeMesh(const std::string& name) {
        auto mesh = std::make_unique<platform::Mesh>(name);
        mesh->vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        mesh->SetTriangles({0, 1, 2}, 0);
        return mesh;
    }
    std::vector<platform::ShaderRecord> shaders_;
    std::vector<platform::MaterialRecord> materials_;
    int sourceId_ = 0;
};

TEST_F(AssetLoggerTest, ReportOfAFixedCensusByteForByte) {
    platform::AssetCensus census;
    // All three share a name, but only the two of 64 x 64 are identical, so they form one group of
    // 2 and one of 1.
    census.textures = {{"Atlas", "Texture2D", "RGBA32", 32, 32, 4096},
                       {"Atlas", "Texture2D", "RGBA32", 64, 64, 16384},
                       {"Atlas", "Texture2D", "RGBA32", 64, 64, 16384}};
    // The unnamed shader is given first but printed last, as the larger group leads; its empty
    // name is shown as "[no name]".
    census.shaders = {{"", 100}, {"Lit", 1536}};
    census.audioClips = {{"MineHit", 0.25f, 1, "DecompressOnLoad", 44100}};
    census.meshes = {{"Rock", 24, 1, 512}};
    census.materials = {{"RockMat", "Lit", 1, 512}};
    // The totals are printed as given and not summed from the lists, which hold only eight assets.
    census.totalSceneObjects = 7;
    census.totalObjects = 42;

    // Textures: 2 x 16384 + 4096 = 36864 B = 36.0 KB; the 64 x 64 group (32768 B in all) comes
    // first. Shaders: 1636 B = 1.6 KB. Audio: 44100 B = 43.07 KB. Sizes are padded to 9.
    const std::string expected =
        "Texture:         3 (  36.0 KB)\n"
        "Shader:          2 (   1.6 KB)\n"
        "AudioClip:       1 (  43.1 KB)\n"
        "Mesh:            1 ( 512.0 B )\n"
        "Material:        1 ( 512.0 B )\n"
        "SceneObject:     7\n"
        "All:            42\n"
        "\n"
        "---------------------------- Texture ----------------------------\n"
        "\n"
        "  2 x   16.0 KB Texture2D        64*64   format: RGBA32         name: Atlas\n"
        "  1 x    4.0 KB Texture2D        32*32   format: RGBA32         name: Atlas\n"
        "\n"
        "\n"
        "---------------------------- Shader ----------------------------\n"
        "\n"
        "  1 x    1.5 KB name: Lit\n"
        "  1 x  100.0 B  name: [no name]\n"
        "\n"
        "\n"
        "---------------------------- AudioClip ----------------------------\n"
        "\n"
        "  1 x   43.1 KB length: 0.25   channels: 1 loadType: DecompressOnLoad   name: MineHit\n"
        "\n"
        "\n"
        "---------------------------- Mesh ----------------------------\n"
        "\n"
        "  1 x  512.0 B  vertexCount: 24    subMeshCount: 1    name: Rock\n"
        "\n"
        "\n"
        "---------------------------- Material ----------------------------\n"
        "\n"
        "  1 x  512.0 B  passCount: 1  name: RockMat                                      shader: Lit\n"
        "\n"
        "\n";
    EXPECT_EQ(AssetLogger::SnapshotOf(census)->ToString(), expected);
}

TEST_F(AssetLoggerTest, DifferenceMarksAndTheirColours) {
    struct Case {
        std::int64_t number;
        const char* text;
    };
    // Padding is applied after the sign and inside the colour tag: "+1" becomes four spaces and
    // "+1".
    const auto pad6 = [](const std::string& s) { return platform::PadLeft(s, 6); };
    // A rise is red, a fall white and no change grey. The plus-minus sign takes two bytes in UTF-8
    // but is padded as one character, so the zero case also gets four spaces.
    const std::vector<Case> cases = {{1, "<color=#FF0000>    +1</color>"},
                                     {-3, "<color=#FFFFFF>    -3</color>"},
                                     {0, "<color=#7F7F7F>    \u00B10</color>"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(AssetLogger::GetNumberString(c.number, nullptr, pad6, true), c.text);
        // Without the difference flag the number comes out bare, with no sign, colour or padding.
        EXPECT_EQ(AssetLogger::GetNumberString(c.number, nullptr, nullptr, false), std::to_string(c.number));
    }
    // The formatter supplies the unit and the sign goes in front: 1536 / 1024 = 1.5 KB. No padding
    // function is passed, so no spaces lead.
    EXPECT_EQ(AssetLogger::GetNumberString(1536, &AssetLogger::MemSizeString, nullptr, true),
              "<color=#FF0000>+1.5 KB</color>");
}

TEST_F(AssetLoggerTest, GroupsIdenticalEngineAssets) {
    // Textures are counted by merely existing, so these must stay alive until the snapshot is
    // taken.
    platform::Texture2D a(8, 8), b(8, 8), c(4, 8);
    a.name("Atlas");
    b.name("Atlas");
    c.name("Atlas");
    const std::shared_ptr<AssetLogger::Snapshot> snapshot = AssetLogger::CreateSnapshot();
    ASSERT_EQ(snapshot->_textureInfos.size(), 2u);
    // The pair a and b takes 2 x 1024 B against 512 B for c, so it comes first. Their equal names
    // do not merge c into the group, because its width differs.
    EXPECT_EQ(snapshot->_textureInfos[0]._count, 2);
    EXPECT_EQ(snapshot->_textureInfos[0]._width, 8);
    EXPECT_EQ(snapshot->_textureInfos[0]._memSize, 8 * 8 * 16);  // float colours
    EXPECT_EQ(snapshot->_textureInfos[1]._count, 1);
    EXPECT_EQ(snapshot->_textureInfos[1]._width, 4);
}

TEST_F(AssetLoggerTest, DifferenceWithASavedSlot) {
    // GemMat stays loaded throughout, so only RockMat may appear among the material differences.
    materials_ = {{"RockMat", "Lit", 1, 512}, {"GemMat", "Lit", 2, 256}};
    AddSource();
    auto rock = MakeMesh("Rock");
    platform::Texture2D atlas(8, 8);
    AssetLogger::SaveSnapshot(0);

    // Held in a variable so that the mesh is still loaded when the difference is taken.
    auto secondRock = MakeMesh("Rock");    // one more of the same mesh
    materials_.erase(materials_.begin());  // RockMat unloaded
    const std::shared_ptr<AssetLogger::Snapshot> diff = AssetLogger::GetDiffWithSavedSnapshot(0);
    ASSERT_NE(diff, nullptr);
    EXPECT_TRUE(diff->_textureInfos.empty());  // unchanged groups are left out
    ASSERT_EQ(diff->_meshInfos.size(), 1u);
    // The count is the present number minus the saved one: 2 - 1 = 1.
    EXPECT_EQ(diff->_meshInfos[0]._count, 1);
    ASSERT_EQ(diff->_materialInfos.size(), 1u);
    EXPECT_EQ(diff->_materialInfos[0]._name, "RockMat");
    // A group that has vanished is still listed, with 0 - 1 = -1.
    EXPECT_EQ(diff->_materialInfos[0]._count, -1);
    // The lost material does not lower this total, since it was only a record from the source and
    // not an engine object.
    EXPECT_EQ(diff->_pTotalAssets(), 1);  // the new mesh object
    EXPECT_EQ(diff->_pTotalGameObjects(), 0);

    const std::string report = diff->ToString(true);
    // Asks the first mesh for its size, which serves for the second because both are built alike.
    const std::string meshSize = platform::PadLeft(AssetLogger::MemSizeString(rock->runtimeMemorySize()), 9);
    EXPECT_TRUE(HasLine(report, "<color=#FF0000>  +1 x</color> " + meshSize +
                                    " vertexCount: 3     subMeshCount: 1    name: Rock"))
        << report;
    // Only the count carries the sign; the size stays that of one asset, here 512.0 B.
    EXPECT_TRUE(HasLine(report, "<color=#FFFFFF>  -1 x</color>  512.0 B  passCount: 1  " +
                                    platform::PadRight("name: RockMat", 50) + " shader: Lit"))
        << report;
    EXPECT_TRUE(HasLine(report, "SceneObject: <color=#7F7F7F>    \u00B10</color>")) << report;
    // The size is padded to 9 characters with its sign included: two spaces, the sign, then "0.0
    // B" and a trailing space.
    EXPECT_TRUE(HasLine(
        report, "Texture:     <color=#7F7F7F>    \u00B10</color> (<color=#7F7F7F>  \u00B10.0 B </color>)"))
        << report;
}

TEST_F(AssetLoggerTest, SnapshotSlots) {
    AssetLogger::SaveSnapshot(0);
    AssetLogger::SaveSnapshot(1);
    EXPECT_EQ(AssetLogger::GetSavedSnapshot(5), nullptr);
    AssetLogger::SaveSnapshot(5);
    // Saving to slot 5 must not fill the gap before it, and reading a slot beyond the last or
    // below 0 gives null.
    for (int empty : {2, 3, 4, 6, -1})
        EXPECT_EQ(AssetLogger::GetSavedSnapshot(empty), nullptr) << empty;
    EXPECT_NE(AssetLogger::GetSavedSnapshot(5), nullptr);
    // There is nothing to compare with in an empty slot, so callers have to expect null.
    EXPECT_EQ(AssetLogger::GetDiffWithSavedSnapshot(3), nullptr);

    AssetLogger::SaveSnapshot(-1);
    // Exactly one error: the earlier read of slot -1 logged none, only the attempt to save does.
    EXPECT_EQ(log_.Errors(), std::vector<std::string>{"[AssetLogger] No snapshot slot -1"});
    EXPECT_NE(AssetLogger::GetSavedSnapshot(0), nullptr);
}

}  // namespace
}  // namespace velm::test
