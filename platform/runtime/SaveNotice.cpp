/*
 * Hooks a drawing callback into the GUI pass for as long as the object lives. Each pass asks the
 * preferences store afresh for its reason, so the box appears and disappears without any state
 * kept here.
 */
#include "platform/runtime/SaveNotice.h"

#include "platform/device/Screen.h"
#include "platform/gui/Gui.h"
#include "platform/prefs/Preferences.h"

namespace platform {

namespace {
constexpr float MARGIN = 10;
constexpr float HEIGHT = 32;
}  // namespace

SaveNotice::SaveNotice() : draw_(Delegate<void()>::Bind(this, &SaveNotice::Draw)) {
    Gui::onGui() += draw_;
}

SaveNotice::~SaveNotice() {
    Gui::onGui() -= draw_;
}

std::string SaveNotice::Text() {
    const std::string reason = Preferences::UnsavedReason();
    return reason.empty() ? std::string() : PREFIX + reason;
}

void SaveNotice::Draw() {
    const std::string text = Text();
    if (text.empty()) return;
    // Along the bottom edge, where it hides no counter of the HUD.
    const float width = static_cast<float>(Screen::width()) - 2 * MARGIN;
    // GUI y grows downwards: on a screen 960 high the box starts at 960 - 10 - 32 = 918.
    const float top = static_cast<float>(Screen::height()) - MARGIN - HEIGHT;
    Gui::Box(Rect(MARGIN, top, width, HEIGHT), text);
}

}  // namespace platform
