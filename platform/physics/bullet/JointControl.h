#pragma once
// Internal: the door from the joint components to their Bullet constraints. Joints reach their
// physics-world entries only through these calls, so no Bullet type or call appears outside this
// folder's sources. A joint holds its entry only between the scene's Add and Remove.

namespace platform {
class Joint;
}

namespace platform::detail {

struct JointEntry;

class JointControl {
  public:
    explicit JointControl(JointEntry& entry) : entry_(&entry) {}

    // Into the current physics world, if there is one.
    static void Join(Joint& joint);

    // Takes the joint out of its physics world; the entry is gone afterwards.
    void Leave(Joint& joint);
    // Anchor, bodies or joint parameters changed: the constraint is made again before the next step.
    void SettingsChanged();

  private:
    JointEntry* entry_;
};

}  // namespace platform::detail
