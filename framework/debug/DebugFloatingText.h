#pragma once
// A text shown at a world position for the current frame, facing the camera. Instances come from
// DebugFloatingTextPool, which takes them all back at the end of every frame, so callers draw
// their texts again each frame:
//
//   DebugFloatingText::Draw(rock.position(), Vector3(0, 1, 0), "12 hp", Color::yellow, &camera);
//
// The text is that of the template's UI text; the debug GUI draws it where the position falls
// on the screen.

#include <string>

#include "framework/pools/DebugRenderPrefabPool.h"
#include "platform/core/Delegate.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"

class DebugFloatingText : public platform::Component {
    VELM_OBJECT(DebugFloatingText, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[DebugFloatingText] ";

    platform::Ref<platform::Text> _uiText;
    platform::Ref<platform::Transform> _cameraTrans;

    // Shows `text` for this frame at `position`, moved by `camSpaceOffset` in the camera's axes.
    static void Draw(const platform::Vector3& position, const platform::Vector3& camSpaceOffset,
                     const std::string& text, const platform::Color& colour,
                     platform::Transform* cameraTrans);

    void SetText(const std::string& newText);
    void SetColour(const platform::Color& newColour);
    void SetCamera(platform::Transform* newCameraTrans);
    void FaceCamera();

    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

  private:
    void OnGui();
    platform::Delegate<void()> _onGui;
};

class DebugFloatingTextPool
    : public VelmEngine::DebugRenderPrefabPool<DebugFloatingTextPool, DebugFloatingText> {
    VELM_OBJECT(DebugFloatingTextPool, Base)

  public:
    static constexpr const char* LOG_TAG = "[DebugFloatingTextPool] ";
    static constexpr const char* PREFAB_NAME = "DebugFloatingText";

  protected:
    platform::SceneObject* _pPrefab() const override;
};
