#pragma once
// A world fixture whose assets folder is a fresh temporary one with scenes/, templates/ and
// resources/, so a test can write the data files it loads.

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/data/AssetsFolder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {

class TempAssetsFixture : public WorldFixture {
  protected:
    void SetUp() override {
        for (const char* sub : {"scenes", "templates", "resources"})
            std::filesystem::create_directories(assets_.path() / sub);
        root_ = assets_.path();
        platform::AssetsFolder::SetOverride(root_);
        WorldFixture::SetUp();
    }
    void TearDown() override {
        WorldFixture::TearDown();
        platform::AssetsFolder::SetOverride(std::nullopt);
    }
    // Writes `text` to a file under the assets folder, e.g. "templates/Rock.json".
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(root_ / relative) << text;
    }

    TempFolder assets_{"velm-assets"};
    std::filesystem::path root_;
};

}  // namespace velm::test
