#pragma once
// An on-screen frame-rate read-out: counts frames with a FrameRateTracker while enabled and shows
// the rate with `_decimalPlaces` decimals, drawn with the debug GUI at an anchor of the display
// (GUI) or written into a UI text (UITEXT, TEXTLABEL).

#include <map>
#include <optional>
#include <string>

#include "framework/debug/FrameRateTracker.h"
#include "platform/core/Delegate.h"
#include "platform/core/Ref.h"
#include "platform/gui/GuiSkin.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAnchor.h"

class DebugFPSDisplay : public platform::Component {
    VELM_OBJECT(DebugFPSDisplay, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[DebugFPSDisplay] ";
    static constexpr float FPS_MEASURE_PERIOD_DEFAULT = 0.5f;
    static constexpr int FPS_DECIMAL_PLACES_DEFAULT = 0;
    static constexpr platform::TextAnchor FPS_GUI_TEXT_POS_DEFAULT = platform::TextAnchor::UpperCenter;
    static constexpr int FPS_GUI_FONT_SIZE_DEFAULT = 40;
    static inline const platform::Color FPS_GUI_TEXT_COLOUR_DEFAULT = platform::Color::white;

    enum class EDisplayType { NULL_ = 0, GUI = 1, UITEXT = 2, TEXTLABEL = 3 };

    // Anchor to its point in fractions of the display, x from the left and y from the top.
    static const std::map<platform::TextAnchor, platform::Vector2>& _sGuiTextPosNorm();

    float _measurePeriod = FPS_MEASURE_PERIOD_DEFAULT;
    int _decimalPlaces = FPS_DECIMAL_PLACES_DEFAULT;
    EDisplayType _displayType = EDisplayType::GUI;
    platform::TextAnchor _guiTextPos = FPS_GUI_TEXT_POS_DEFAULT;
    platform::Vector2 _guiTextPosAdjustNorm;
    int _guiFontSize = FPS_GUI_FONT_SIZE_DEFAULT;
    platform::Color _guiTextColour = FPS_GUI_TEXT_COLOUR_DEFAULT;
    platform::Ref<platform::Text> _engineUIText;
    platform::Ref<platform::Text> _textLabelText;
    platform::GuiSkin _guiSkin = platform::GuiSkin::Default();

    // The rate with "F<decimals>": a whole number with 0 decimal places.
    std::string _pCurrentFpsString() const;
    const VelmEngine::FrameRateTracker& frameRateTracker() const { return _frameRateTracker; }

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

  private:
    void OnGui();

    VelmEngine::FrameRateTracker _frameRateTracker;
    platform::Delegate<void()> _onGui;
};

const char* ToString(DebugFPSDisplay::EDisplayType type);

template <>
struct platform::EnumNames<DebugFPSDisplay::EDisplayType> {
    static constexpr const char* names[] = {"NULL", "GUI", "UITEXT", "TEXTLABEL"};
};
