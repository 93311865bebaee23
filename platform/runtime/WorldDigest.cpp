/*
 * Reduces values to a running FNV-1a hash, in which every byte is XORed in and then multiplied by
 * the prime. The other overloads break their value down to the integer, float or text one, so the
 * order of calls and of fields is part of the result.
 */
#include "platform/runtime/WorldDigest.h"

#include <cstring>

#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace platform {

void WorldDigest::Add(std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        // Takes the low byte first by shifting, so the digest does not depend on the machine's
        // byte order: 0x0102 feeds 02, 01, then six zeros.
        hash_ ^= (value >> (8 * i)) & 0xffu;
        hash_ *= 1099511628211ull;
    }
}

void WorldDigest::Add(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Add(static_cast<std::uint64_t>(bits));
}

void WorldDigest::Add(std::string_view text) {
    // The length goes first so that "ab" then "c" differs from "a" then "bc".
    Add(static_cast<std::uint64_t>(text.size()));
    for (char c : text) {
        hash_ ^= static_cast<unsigned char>(c);
        hash_ *= 1099511628211ull;
    }
}

void WorldDigest::Add(const Vector3& v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
}

void WorldDigest::Add(const Quaternion& q) {
    Add(q.x);
    Add(q.y);
    Add(q.z);
    Add(q.w);
}

void WorldDigest::Add(const Transform& transform) {
    Add(transform.position());
    Add(transform.rotation());
}

void WorldDigest::AddBodies() {
    for (Rigidbody* body : World::Get().FindObjectsOfType<Rigidbody>()) {
        Add(body->sceneObject().name());
        Add(body->transform());
    }
}

}  // namespace platform
