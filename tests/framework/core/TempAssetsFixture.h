#pragma once
// A world fixture whose assets folder is a fresh temporary folder, for tests that load
// templates, data assets and scenes written by the test.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/data/AssetsFolder.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {

class TempAssetsFixture : public WorldFixture {
  protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("velm-core-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        for (const char* sub : {"scenes", "templates", "resources"})
            std::filesystem::create_directories(root_ / sub);
        platform::AssetsFolder::SetOverride(root_);
        WorldFixture::SetUp();
    }
    void TearDown() override {
        WorldFixture::TearDown();
        platform::AssetsFolder::SetOverride(std::nullopt);
        std::filesystem::remove_all(root_);
    }
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(root_ / relative) << text;
    }

    std::filesystem::path root_;
};

}  // namespace velm::test
