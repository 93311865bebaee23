#include "app/mining_game/autoplay/Autoplayer.h"

#include <exception>
#include <string>

#include "platform/camera/Camera.h"
#include "platform/core/Log.h"

namespace velm::app {

using platform::Vector2;
using platform::Vector3;

namespace {

// The screen direction of one world unit along `axis` at `at`; none when the camera cannot show it.
bool ScreenAxis(const platform::Camera& camera, const Vector3& at, const Vector3& axis, Vector2& out) {
    const Vector3 a = camera.WorldToScreenPoint(at);
    const Vector3 b = camera.WorldToScreenPoint(at + axis);
    // Points behind the camera project mirrored.
    if (a.z <= 0 || b.z <= 0) return false;
    out = Vector2(b.x - a.x, b.y - a.y).normalized();
    return out.sqrMagnitude() > 0;
}

}  // namespace

Autoplayer::Autoplayer(const AutoplaySettings& settings) : decisions_(settings), pointer_(input_) {}

platform::InputSnapshot Autoplayer::Poll() {
    try {
        Play();
    } catch (const std::exception& e) {
        // A fault in the player must not stop the game; it lets go and tries again next frame.
        platform::Log::Error(LOG_TAG, std::string("Skipped a frame: ") + e.what());
        pointer_.Release();
    }
    return input_.Poll();
}

void Autoplayer::Play() {
    const GameSnapshot seen = view_.Observe();
    const PlayerAction action = decisions_.Decide(seen);
    switch (action.kind) {
        case PlayerAction::Kind::Stand:
            pointer_.Release();
            break;
        case PlayerAction::Kind::Walk:
            pointer_.Drag(ScreenDirection(seen.minerPosition, action.walkTowards));
            break;
        case PlayerAction::Kind::Click:
            pointer_.Click(action.clickAt);
            break;
    }
}

Vector2 Autoplayer::ScreenDirection(const Vector3& from, const Vector3& towards) {
    Vector3 ground = towards - from;
    ground.y = 0;
    Vector2 right = Vector2::right;
    Vector2 up = Vector2::up;
    if (const platform::Camera* camera = platform::Camera::main(); camera != nullptr) {
        Vector2 seenRight, seenUp;
        if (ScreenAxis(*camera, from, Vector3::right, seenRight) &&
            ScreenAxis(*camera, from, Vector3::forward, seenUp)) {
            right = seenRight;
            up = seenUp;
        }
    }
    return (right * ground.x + up * ground.z).normalized();
}

}  // namespace velm::app
