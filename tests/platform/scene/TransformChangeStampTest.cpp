// The stamp that caches of world placement (a renderer's world bounds) compare: it stays while
// nothing moves, whatever is read, and changes with every kind of move of the object or an
// ancestor.

#include <functional>

#include <gtest/gtest.h>

#include "platform/math/Quaternion.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using platform::Quaternion;
using platform::SceneObject;
using platform::Space;
using platform::Transform;
using platform::Vector3;

// The fixture adds nothing to WorldFixture beyond its own test name; the objects below are made in
// the world that fixture provides.
class TransformChangeStampTest : public WorldFixture {};

TEST_F(TransformChangeStampTest, ReadsAndFramesKeepTheStampAndEveryMoveChangesIt) {
    // Three of the objects form a chain, with child under parent under grandparent. The fourth
    // stays outside it, to serve later as a new parent and as an unrelated object.
    auto& grandparent = SceneObject::Create("Grandparent").transform();
    auto& parent = SceneObject::Create("Parent").transform();
    auto& other = SceneObject::Create("Other").transform();
    auto& child = SceneObject::Create("Child").transform();
    parent.SetParent(&grandparent);
    child.SetParent(&parent);

    // The stamp is taken after both SetParent calls, so building the chain does not count as a
    // change. Everything up to the next check must leave it equal, including a SetParent that
    // names the current parent.
    std::uint64_t stamp = child.hierarchyChangeStamp();
    (void)child.position();
    (void)child.localToWorldMatrix();
    (void)parent.TransformPoint(Vector3::one);
    child.SetParent(&parent);  // already there
    Frames(3);
    EXPECT_EQ(child.hierarchyChangeStamp(), stamp);

    // The rows run in order on the same objects, each starting from the placement the row before
    // it left. A new row must therefore set a value that differs from that state, or it would be
    // no move at all. The ancestor rows need child to hang under parent and grandparent, so they
    // come before the rows that change its parent.
    const std::pair<const char*, std::function<void()>> moves[] = {
        {"localPosition",
         [&] {
             child.localPosition({1, 0, 0});
         }},
        {"localRotation", [&] { child.localRotation(Quaternion::Euler(0, 10, 0)); }},
        {"localEulerAngles",
         [&] {
             child.localEulerAngles({0, 20, 0});
         }},
        {"localScale",
         [&] {
             child.localScale({2, 2, 2});
         }},
        {"SetLocalPositionAndRotation",
         [&] {
             child.SetLocalPositionAndRotation({0, 1, 0}, Quaternion::identity);
         }},
        {"position",
         [&] {
             child.position({3, 0, 0});
         }},
        {"rotation", [&] { child.rotation(Quaternion::Euler(5, 0, 0)); }},
        {"Translate",
         [&] {
             child.Translate({0, 0, 1});
         }},
        {"Rotate in its own space",
         [&] {
             child.Rotate({0, 0, 15}, Space::Self);
         }},
        {"Rotate about an axis", [&] { child.Rotate(Vector3::up, 30, Space::Self); }},
        {"LookAt",
         [&] {
             child.LookAt({10, 10, 10});
         }},
        {"parent moves",
         [&] {
             parent.localPosition({0, 5, 0});
         }},
        {"grandparent turns",
         [&] {
             grandparent.Rotate({0, 45, 0});
         }},
        {"grandparent scales",
         [&] {
             grandparent.localScale({3, 1, 1});
         }},
        {"new parent, local placement kept", [&] { child.SetParent(&other, false); }},
        {"new parent, world placement kept", [&] { child.SetParent(&parent, true); }},
        {"made a root", [&] { child.SetParent(nullptr, false); }},
    };
    // Each move is compared with the stamp read just before it, and then the new stamp becomes the
    // base for the next row. Without that update, one early change would let the later rows pass
    // even if they changed nothing. Only inequality is checked, so no direction or step size is
    // assumed.
    for (const auto& [what, move] : moves) {
        move();
        EXPECT_NE(child.hierarchyChangeStamp(), stamp) << what;
        stamp = child.hierarchyChangeStamp();
    }
    // A move of an object elsewhere leaves it alone.
    other.localPosition({9, 9, 9});
    // By now child is a root, though other was its parent a few rows earlier, so this also shows
    // that a former parent no longer affects the stamp.
    EXPECT_EQ(child.hierarchyChangeStamp(), stamp);
}

}  // namespace
}  // namespace velm::test
