#pragma once
// A 64-bit digest of a world's state, for telling whether two runs reached the same state: the
// same values added in the same order give the same digest, on any build. Floats count by their
// bit pattern (so -0 and 0 differ, as any difference in the simulation should show).

#include <cstdint>
#include <string_view>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

class Transform;

class WorldDigest {
  public:
    void Add(std::uint64_t value);
    void Add(std::int64_t value) { Add(static_cast<std::uint64_t>(value)); }
    void Add(int value) { Add(static_cast<std::int64_t>(value)); }
    void Add(float value);
    void Add(std::string_view text);
    void Add(const Vector3& v);
    void Add(const Quaternion& q);
    // The world position and rotation of a transform.
    void Add(const Transform& transform);
    // Every rigid body that is active in the loaded scenes: its object's name, position and
    // rotation, in hierarchy order.
    void AddBodies();

    std::uint64_t value() const { return hash_; }

  private:
    // FNV-1a, 64 bits.
    std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace platform
