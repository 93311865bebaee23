#pragma once
// A world with the debug menu manager over a 1024 x 768 screen and the recording GUI, for the
// tests of the built-in pages: the menu framework's own layout of 6 x 4 button cells of
// (1024 - 35) / 6 by (384 - 25) / 4 in the lower half of the screen.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/debug/VelmDebugMenu.h"
#include "framework/debug/VelmDebugMenuButton.h"
#include "framework/debug/VelmDebugMenuManager.h"
#include "platform/device/Screen.h"
#include "platform/gui/Gui.h"
#include "platform/gui/RecordingGuiBackend.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {

inline std::vector<std::string> Captions(const VelmDebugMenu& menu) {
    std::vector<std::string> captions;
    for (const auto& button : menu._debugMenuButtons())
        captions.push_back(button->_buttonText());
    return captions;
}

class DebugMenuFixture : public WorldFixture {
  protected:
    using Kind = platform::RecordingGuiBackend::Kind;

    void SetUp() override {
        WorldFixture::SetUp();
        recorder_.emplace();
    }
    void TearDown() override {
        recorder_.reset();
        WorldFixture::TearDown();
    }
    VelmDebugMenuManager& CreateManager() {
        platform::Screen::SetSize(1024, 768);
        auto& object = platform::SceneObject::Create("Debug Menu");
        object.SetActive(false);
        auto& manager = object.AddComponent<VelmDebugMenuManager>();
        manager._titleArea = platform::Rect(0, 0, 1, 0.1f);
        manager._infoDisplayArea = platform::Rect(0, 0.1f, 1, 0.4f);
        manager._buttonArea = platform::Rect(0, 0.5f, 1, 0.5f);
        object.SetActive(true);
        return manager;
    }
    static platform::Vector2 Cell(int p) {
        const float w = (1024.0f - 35) / 6, h = (384.0f - 25) / 4;
        return platform::Vector2(5 + (w + 5) * static_cast<float>(p % 6) + w / 2,
                                 384 + 5 + (h + 5) * static_cast<float>(p / 6) + h / 2);
    }
    // Presses the button in a cell of the menu on top, as a click in the recorded GUI.
    void Press(int cell) {
        gui().ClickAt(Cell(cell));
        Pass();
    }
    // Presses the first button of the menu on top with this caption; false when there is none.
    bool Press(const std::string& caption) {
        VelmDebugMenuManager* manager = VelmDebugMenuManager::_pInstance();
        if (manager == nullptr || manager->_navigationStack_().empty()) return false;
        const auto captions = Captions(*manager->_navigationStack_().back());
        for (std::size_t i = 0; i < captions.size(); ++i) {
            if (captions[i] != caption) continue;
            Press(static_cast<int>(i));
            return true;
        }
        return false;
    }
    void Pass() { platform::Gui::RunPass(); }
    platform::RecordingGuiBackend& gui() { return *recorder_; }
    static std::shared_ptr<VelmDebugMenu> Root(const std::string& name) {
        for (const auto& menu : VelmDebugMenuManager::_rootMenus())
            if (menu->_debugMenuName() == name) return menu;
        return nullptr;
    }
    static std::shared_ptr<VelmDebugMenu> Top() {
        return VelmDebugMenuManager::_pInstance()->_navigationStack_().back();
    }

    std::optional<platform::RecordingGuiBackend> recorder_;
};

}  // namespace velm::test
