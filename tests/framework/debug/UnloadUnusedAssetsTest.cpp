// The asset report's "Unload unused assets": loaded templates and data assets that nothing
// refers to are dropped (and load again when asked for); what a ref still reaches, or what is
// marked to stay, is kept.

#include <fstream>

#include <gtest/gtest.h>

#include "framework/debug/VelmDebugMenu_AssetReport.h"
#include "platform/data/AssetsFolder.h"
#include "platform/data/Resources.h"
#include "tests/framework/debug/DebugMenuFixture.h"
#include "tests/support/TempFolder.h"

namespace velm::test {
namespace {

class Note : public platform::Asset {
    VELM_OBJECT(Note, platform::Asset)

  public:
    int _value = 0;
};
void Note::Reflect(platform::TypeBuilder<Note>& type) {
    type.Field("_value", &Note::_value);
}
VELM_DEFINE_TYPE(Note, "Velm.Tests.Note")

class Holder : public platform::Component {
    VELM_OBJECT(Holder, platform::Component)
};
void Holder::Reflect(platform::TypeBuilder<Holder>&) {}
VELM_DEFINE_TYPE(Holder, "Velm.Tests.Holder")

class UnloadUnusedAssetsTest : public DebugMenuFixture {
  protected:
    void SetUp() override {
        DebugMenuFixture::SetUp();
        for (const char* note : {"Loose", "Kept", "Marked"})
            Write(std::string("resources/") + note + ".json",
                  R"({"asset": "Velm.Tests.Note", "fields": {}})");
        // Two objects each: the root and its transform.
        Write("templates/Crate.json", R"({"name": "Crate"})");
        // Five: a root with a child holding a component, and their transforms.
        Write(
            "templates/Barrel.json",
            R"({"name": "Barrel", "children": [{"name": "Lid", "components": [{"type": "Velm.Tests.Holder"}]}]})");
        platform::AssetsFolder::SetOverride(assets_.path());
    }
    void TearDown() override {
        platform::AssetsFolder::SetOverride(std::nullopt);
        DebugMenuFixture::TearDown();
    }
    void Write(const std::string& file, const std::string& text) {
        std::filesystem::create_directories((assets_ / file).parent_path());
        std::ofstream(assets_ / file) << text;
    }
    TempFolder assets_;
};

TEST_F(UnloadUnusedAssetsTest, DropsWhatNothingRefersTo) {
    VelmDebugMenuManager& manager = CreateManager();
    const std::int64_t looseId = platform::Resources::LoadAsset("Loose")->GetInstanceID();
    platform::Ref<platform::Asset> kept = platform::Resources::LoadAsset("Kept");
    platform::Resources::LoadAsset("Marked")->hideFlags(platform::HideFlags::DontUnloadUnusedAsset);
    ASSERT_NE(platform::Resources::LoadTemplate("Crate"), nullptr);
    platform::SceneObject* barrel = platform::Resources::LoadTemplate("Barrel");
    ASSERT_NE(barrel, nullptr);
    platform::Ref<Holder> lid = barrel->GetComponentInChildren<Holder>(true);
    ASSERT_TRUE(lid);

    std::shared_ptr<VelmDebugMenu> report = Root("ASSET REPORT");
    manager.NavigateTo(report);
    Pass();
    ASSERT_TRUE(Press("Unload unused assets"));
    EXPECT_EQ(report->_debugText(), "Assets unloaded: 3");  // "Loose", and "Crate" with its transform

    EXPECT_TRUE(kept);
    EXPECT_EQ(platform::Resources::LoadTemplate("Barrel"), barrel);  // a ref reaches inside it
    EXPECT_TRUE(lid);
    platform::Asset* loose = platform::Resources::LoadAsset("Loose");  // read again
    ASSERT_NE(loose, nullptr);
    EXPECT_NE(loose->GetInstanceID(), looseId);

    ASSERT_TRUE(Press("Unload unused assets"));
    EXPECT_EQ(report->_debugText(), "Assets unloaded: 1");  // the "Loose" just read
    // Once the last refs are gone, the rest goes too but for the marked asset.
    kept.Reset();
    lid.Reset();
    EXPECT_EQ(VelmDebugMenu_AssetReport::UnloadUnusedAssets(), "Assets unloaded: 6");  // "Kept", "Barrel"
    EXPECT_EQ(VelmDebugMenu_AssetReport::UnloadUnusedAssets(), "Assets unloaded: 0");
    EXPECT_TRUE(log_.Errors().empty());
}

}  // namespace
}  // namespace velm::test
