/*
 * Keeps a process-wide list of mesh draw calls, each stamped with the frame it was made in. Adding
 * and reading both purge entries from other frames first, so no end-of-frame call is needed.
 */
#include "platform/mesh/Graphics.h"

#include "platform/core/StaticReset.h"
#include "platform/scene/Time.h"

namespace platform {

namespace {
// A function-local static is built on first use, so it is ready even during static initialization.
std::vector<QueuedMesh>& queue() {
    static std::vector<QueuedMesh> calls;
    return calls;
}
// Exists for its initializer, which registers the reset at start-up.
[[maybe_unused]] const bool resetRegistered = StaticReset::Register([] { Graphics::Reset(); });

void DropOldFrames() {
    const std::int64_t now = Time::frameCount();
    std::erase_if(queue(), [now](const QueuedMesh& q) { return q.frame != now; });
}
}  // namespace

void Graphics::DrawMesh(const Mesh& mesh, const Matrix4x4& matrix, const Material& material, int layer,
                        const Camera* camera, int submeshIndex) {
    DropOldFrames();
    QueuedMesh call;
    call.mesh = Ref<Mesh>(const_cast<Mesh*>(&mesh));
    call.matrix = matrix;
    call.material = material;
    call.layer = layer;
    call.camera = Ref<Camera>(const_cast<Camera*>(camera));
    // Stored separately, so QueuedFor never has to read an empty camera reference as "every
    // camera".
    call.forAllCameras = camera == nullptr;
    call.submeshIndex = submeshIndex;
    call.frame = Time::frameCount();
    queue().push_back(std::move(call));
}

// The reference is to the live list, so a later DrawMesh or Reset changes what it shows.
const std::vector<QueuedMesh>& Graphics::Queued() {
    DropOldFrames();
    return queue();
}

std::vector<QueuedMesh> Graphics::QueuedFor(const Camera& camera) {
    std::vector<QueuedMesh> result;
    for (const QueuedMesh& q : Queued())
        if (q.mesh && (q.forAllCameras || q.camera.get() == &camera)) result.push_back(q);
    return result;
}

void Graphics::Reset() {
    queue().clear();
}

}  // namespace platform
