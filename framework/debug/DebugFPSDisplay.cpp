/*
 * Measures the frame rate while the component is enabled and shows it as text. Enabling starts a
 * new tracker and hooks the GUI callback, and each update feeds the tracker. The display type then
 * picks the output: a UI text is written during the update, while the GUI label is drawn from the
 * callback. Both paths format the number through the same function.
 */
#include "framework/debug/DebugFPSDisplay.h"

#include "platform/device/Screen.h"
#include "platform/gui/Gui.h"
#include "platform/text/NumberFormat.h"

void DebugFPSDisplay::Reflect(platform::TypeBuilder<DebugFPSDisplay>& type) {
    type.Field("_measurePeriod", &DebugFPSDisplay::_measurePeriod)
        .Field("_decimalPlaces", &DebugFPSDisplay::_decimalPlaces)
        .Field("_displayType", &DebugFPSDisplay::_displayType)
        .Field("_guiTextPos", &DebugFPSDisplay::_guiTextPos)
        .Field("_guiTextPosAdjustNorm", &DebugFPSDisplay::_guiTextPosAdjustNorm)
        .Field("_guiFontSize", &DebugFPSDisplay::_guiFontSize)
        .Field("_guiTextColour", &DebugFPSDisplay::_guiTextColour)
        .Field("_engineUIText", &DebugFPSDisplay::_engineUIText)
        .Field("_textLabelText", &DebugFPSDisplay::_textLabelText)
        .Field("_guiSkin", &DebugFPSDisplay::_guiSkin);
}
VELM_DEFINE_TYPE(DebugFPSDisplay, "DebugFPSDisplay")

const char* ToString(DebugFPSDisplay::EDisplayType type) {
    switch (type) {
        case DebugFPSDisplay::EDisplayType::NULL_:
            // The enumerator carries an underscore because NULL is a macro; the text has none, as
            // in EnumNames in the header.
            return "NULL";
        case DebugFPSDisplay::EDisplayType::GUI:
            return "GUI";
        case DebugFPSDisplay::EDisplayType::UITEXT:
            return "UITEXT";
        case DebugFPSDisplay::EDisplayType::TEXTLABEL:
            return "TEXTLABEL";
    }
    return "Unknown";
}

const std::map<platform::TextAnchor, platform::Vector2>& DebugFPSDisplay::_sGuiTextPosNorm() {
    using platform::TextAnchor;
    static const std::map<TextAnchor, platform::Vector2> table = {
        {TextAnchor::UpperLeft, {0, 0}},          {TextAnchor::UpperCenter, {0.5f, 0}},
        {TextAnchor::UpperRight, {1, 0}},         {TextAnchor::MiddleLeft, {0, 0.5f}},
        {TextAnchor::MiddleCenter, {0.5f, 0.5f}}, {TextAnchor::MiddleRight, {1, 0.5f}},
        {TextAnchor::LowerLeft, {0, 1}},          {TextAnchor::LowerCenter, {0.5f, 1}},
        {TextAnchor::LowerRight, {1, 1}},
    };
    return table;
}

std::string DebugFPSDisplay::_pCurrentFpsString() const {
    // A negative setting counts as 0: -2 gives "F0" and a whole number, 2 gives "F2".
    const int decimals = _decimalPlaces < 0 ? 0 : _decimalPlaces;
    return platform::FormatNumber(_frameRateTracker._pCurrentFps(), "F" + std::to_string(decimals));
}

void DebugFPSDisplay::OnEnable() {
    // The tracker takes its period here, so a later change to _measurePeriod counts from the next
    // enabling.
    _frameRateTracker = VelmEngine::FrameRateTracker(_measurePeriod);
    _onGui = platform::Delegate<void()>::Bind(this, &DebugFPSDisplay::OnGui);
    platform::Gui::onGui() += _onGui;
}

void DebugFPSDisplay::OnDisable() {
    platform::Gui::onGui() -= _onGui;
}

void DebugFPSDisplay::OnUpdate() {
    // Runs for every display type, so a rate is already being measured when the type is switched.
    _frameRateTracker.Update();
    if (_displayType == EDisplayType::UITEXT && _engineUIText) _engineUIText->text(_pCurrentFpsString());
    if (_displayType == EDisplayType::TEXTLABEL && _textLabelText) _textLabelText->text(_pCurrentFpsString());
}

void DebugFPSDisplay::OnGui() {
    if (_displayType != EDisplayType::GUI) return;
    const auto w = static_cast<float>(platform::Screen::width());
    const auto h = static_cast<float>(platform::Screen::height());
    // A display-sized rectangle aligned at the anchor puts the text at the anchor's point.
    platform::GuiStyle style = _guiSkin.label;
    style.fontSize = _guiFontSize;
    style.textColor = _guiTextColour;
    style.alignment = _guiTextPos;
    // The adjustment shifts the whole rectangle by fractions of the display. On 1920x1080 with
    // UpperCenter and an adjustment of (0, 0.1), the rectangle starts at (0, 108) and the text is
    // centred on x = 960.
    platform::Gui::Label(platform::Rect(_guiTextPosAdjustNorm.x * w, _guiTextPosAdjustNorm.y * h, w, h),
                         _pCurrentFpsString(), style);
}
