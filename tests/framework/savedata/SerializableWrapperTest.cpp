// A data asset wrapping one value reads it from its resource file.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "framework/savedata/SerializableWrapper.h"
#include "platform/core/StaticReset.h"
#include "platform/data/AssetsFolder.h"
#include "platform/data/Resources.h"
#include "tests/framework/savedata/SaveDataTestSupport.h"

namespace VelmEngine {
namespace {

// Defines a data asset that wraps a single string and checks that loading its resource file fills
// that string. The assets folder is redirected and the statics are reset before the load, and both
// are undone at the end so that later tests start clean.
class GreetingSetting : public SerializableWrapper<std::string> {
    VELM_OBJECT(GreetingSetting, SerializableWrapper<std::string>)
};
// Nothing is registered here, because the _data field comes from the wrapper base.
void GreetingSetting::Reflect(platform::TypeBuilder<GreetingSetting>&) {}
VELM_DEFINE_TYPE(GreetingSetting, "Tests.GreetingSetting")

TEST(SerializableWrapperTest, TheWrappedValueComesFromTheResource) {
    SaveData::test::TempFolder assets;
    std::filesystem::create_directories(assets.path() / "resources");
    std::ofstream(assets.path() / "resources" / "Greeting.json")
        << R"({"asset": "GreetingSetting", "fields": {"_data": "hello"}})";
    platform::AssetsFolder::SetOverride(assets.path());
    platform::StaticReset::ResetAll();

    const GreetingSetting* setting = platform::Resources::Load<GreetingSetting>("Greeting");
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->_pData(), "hello");
    // The wrapper itself cannot be created from a resource; only a type derived from it, such as
    // the one above, is meant to be named there.
    EXPECT_FALSE(SerializableWrapper<std::string>::StaticType().IsCreatable());

    platform::StaticReset::ResetAll();
    platform::AssetsFolder::SetOverride(std::nullopt);
}

}  // namespace
}  // namespace VelmEngine
