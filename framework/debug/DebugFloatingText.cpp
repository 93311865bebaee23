/*
 * Puts a pooled text at a world position and paints it on the screen through the debug GUI. The
 * static draw call takes an instance from the pool and fills in its position, text, colour and
 * camera. While enabled, the instance turns with that camera in the late update, and its GUI
 * callback projects its position and draws the label there.
 */
#include "framework/debug/DebugFloatingText.h"

#include "platform/camera/Camera.h"
#include "platform/data/Resources.h"
#include "platform/device/Screen.h"
#include "platform/gui/Gui.h"

void DebugFloatingText::Reflect(platform::TypeBuilder<DebugFloatingText>& type) {
    type.Field("_uiText", &DebugFloatingText::_uiText)
        .Field("_cameraTrans", &DebugFloatingText::_cameraTrans);
}
VELM_DEFINE_TYPE(DebugFloatingText, "DebugFloatingText")

void DebugFloatingTextPool::Reflect(platform::TypeBuilder<DebugFloatingTextPool>&) {}
VELM_DEFINE_TYPE(DebugFloatingTextPool, "DebugFloatingTextPool")

platform::SceneObject* DebugFloatingTextPool::_pPrefab() const {
    return platform::Resources::LoadTemplate(PREFAB_NAME);
}

void DebugFloatingText::Draw(const platform::Vector3& position, const platform::Vector3& camSpaceOffset,
                             const std::string& text, const platform::Color& colour,
                             platform::Transform* cameraTrans) {
    DebugFloatingTextPool* pool = DebugFloatingTextPool::_pInstance();
    DebugFloatingText* instance = pool != nullptr ? pool->InstantiateTyped() : nullptr;
    // Without a pool or a free instance the text is skipped.
    if (instance == nullptr) return;
    platform::Vector3 placed = position;
    // The offset needs the camera's axes, so without a camera it is ignored and the text stays at
    // the bare position.
    if (cameraTrans != nullptr) placed = placed + cameraTrans->TransformVector(camSpaceOffset);
    instance->transform().position(placed);
    instance->SetText(text);
    instance->SetColour(colour);
    instance->SetCamera(cameraTrans);
}

void DebugFloatingText::SetText(const std::string& newText) {
    if (_uiText) _uiText->text(newText);
}

void DebugFloatingText::SetColour(const platform::Color& newColour) {
    if (_uiText) _uiText->color(newColour);
}

void DebugFloatingText::SetCamera(platform::Transform* newCameraTrans) {
    // A reused instance may still hold the same camera; its rotation is then left to the next late
    // update.
    if (_cameraTrans.get() == newCameraTrans) return;
    _cameraTrans = platform::Ref<platform::Transform>(newCameraTrans);
    FaceCamera();
}

void DebugFloatingText::FaceCamera() {
    if (!_cameraTrans) return;
    // Takes the camera's own direction, not the line towards it, so texts with the same camera are
    // all parallel to its view plane.
    transform().rotation(platform::Quaternion::LookRotation(_cameraTrans->forward(), _cameraTrans->up()));
}

void DebugFloatingText::OnEnable() {
    _onGui = platform::Delegate<void()>::Bind(this, &DebugFloatingText::OnGui);
    platform::Gui::onGui() += _onGui;
}

void DebugFloatingText::OnDisable() {
    platform::Gui::onGui() -= _onGui;
}

void DebugFloatingText::OnLateUpdate() {
    FaceCamera();
}

void DebugFloatingText::OnGui() {
    // The main camera does the projection; _cameraTrans affects only the offset and the rotation.
    platform::Camera* camera = platform::Camera::main();
    if (camera == nullptr || !_uiText) return;
    const platform::Vector3 screen = camera->WorldToScreenPoint(transform().position());
    if (screen.z <= 0) return;  // behind the camera
    platform::GuiStyle style;
    style.fontSize = static_cast<int>(_uiText->fontSize());
    style.textColor = _uiText->color();
    style.alignment = platform::TextAnchor::MiddleCenter;
    const platform::Vector2 size = platform::Gui::CalcSize(style, _uiText->text());
    // The screen's y grows upwards, the GUI's downwards.
    const float guiY = static_cast<float>(platform::Screen::height()) - screen.y;
    // Centres the label on the point: at screen (400, 300) on a display 1080 high, a 100x20 text
    // gets the rectangle (350, 770, 100, 20).
    platform::Gui::Label(platform::Rect(screen.x - size.x / 2, guiY - size.y / 2, size.x, size.y),
                         _uiText->text(), style);
}
