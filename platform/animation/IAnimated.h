#pragma once
// A component that the AnimationSystem advances each frame while it is enabled.

namespace platform {

class IAnimated {
  public:
    virtual ~IAnimated() = default;
    virtual void Advance(float deltaTime) = 0;
};

}  // namespace platform
