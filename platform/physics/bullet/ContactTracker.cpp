/*
 * Turns Bullet's contact manifolds into enter and exit hooks on components. After a step, Scan
 * builds a sorted list of touching collider pairs, and AfterStep merges it with the pairs of the
 * previous step: new pairs become enter events and vanished ones exit candidates. Events are
 * collected in full before any hook runs, because hooks may change the scene. They name colliders
 * by serial number, which Deliver looks up again around the calls. Trigger exits go out first,
 * then trigger enters, then collision enters.
 */
#include "platform/physics/bullet/ContactTracker.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/PhysicsScene.h"
#include "platform/scene/SceneAccess.h"
#include "platform/scene/SceneObject.h"

namespace platform::detail {

namespace {

enum class EventKind { TriggerExit, TriggerEnter, CollisionEnter };

// Carries serials rather than entry pointers, since an entry may be gone by the time the event is
// delivered. The two collisions, one seen from each side, are filled for CollisionEnter and stay
// empty for trigger events.
struct ContactEvent {
    EventKind kind;
    std::uint64_t low;
    std::uint64_t high;
    std::optional<Collision> forLow;
    std::optional<Collision> forHigh;
};

// The collider of `info` that a contact point belongs to (`index`: the compound child).
ColliderEntry* PartOf(const ObjectInfo& info, int index) {
    // An object with a single collider needs no index; a body's compound is resolved through
    // solids, whose order must match the compound's children.
    if (info.collider != nullptr) return info.collider;
    if (info.body == nullptr) return nullptr;
    const auto& solids = info.body->solids;
    // An index outside the list, negative ones included, yields null, and Scan then skips the
    // point.
    if (index >= 0 && static_cast<std::size_t>(index) < solids.size())
        return solids[static_cast<std::size_t>(index)];
    return nullptr;
}

Vector3 VelocityOf(const ColliderEntry& entry) {
    // The step has already changed the body's velocity by now, so the value saved before it is
    // used. A collider without a body counts as still.
    return entry.body != nullptr ? entry.body->velocityBeforeStep : Vector3::zero;
}

// Describes the contact as self sees it. AfterStep calls it twice with the roles swapped, so each
// side gets normals and relative velocity from its own view. Scan has already skipped manifolds
// without object info, which is why neither info pointer is tested here.
Collision MakeCollision(const btPersistentManifold& manifold, ColliderEntry& self, ColliderEntry& other) {
    const ObjectInfo* info0 = InfoOf(manifold.getBody0());
    const ObjectInfo* info1 = InfoOf(manifold.getBody1());
    std::vector<ContactPoint> contacts;
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        ColliderEntry* part0 = PartOf(*info0, point.m_index0);
        ColliderEntry* part1 = PartOf(*info1, point.m_index1);
        float side;  // Bullet's normal points from body 1 to body 0
        if (part0 == &self && part1 == &other)
            side = 1.0f;
        else if (part0 == &other && part1 == &self)
            side = -1.0f;
        else
            continue;
        // Bullet keeps one point on each surface; the midpoint is reported.
        Vector3 where = FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
        contacts.emplace_back(where, FromBullet(point.m_normalWorldOnB) * side, point.getDistance(),
                              self.collider, other.collider, point.getAppliedImpulse());
    }
    // Relative velocity is other minus self: with self falling at (0, -3, 0) onto a still collider
    // it is (0, 3, 0).
    return Collision(other.collider, other.body != nullptr ? other.body->rigidbody : nullptr,
                     std::move(contacts), VelocityOf(other) - VelocityOf(self));
}

// Every woken component of the collider's object and, when the body sits elsewhere, of its object.
std::vector<Ref<Component>> Receivers(const ColliderEntry& entry) {
    // The list is a snapshot of references, so hooks that add or remove components do not disturb
    // the loop in Deliver.
    std::vector<Ref<Component>> receivers;
    auto collect = [&](const SceneObject& object) {
        for (const auto& component : object.components()) {
            if (component->IsAlive() && SceneAccess::Woken(*component) &&
                !SceneAccess::Destroying(*component))
                receivers.emplace_back(component.get());
        }
    };
    const SceneObject& own = entry.collider->sceneObject();
    collect(own);
    // The comparison keeps components from being called twice when collider and body share an
    // object.
    if (entry.body != nullptr && &entry.body->rigidbody->sceneObject() != &own)
        collect(entry.body->rigidbody->sceneObject());
    return receivers;
}

const char* HookName(EventKind kind) {
    switch (kind) {
        case EventKind::TriggerExit:
            return "OnTriggerExit";
        case EventKind::TriggerEnter:
            return "OnTriggerEnter";
        case EventKind::CollisionEnter:
            return "OnCollisionEnter";
    }
    return "";
}

// Sends one side of an event. Both colliders are looked up again before every call: a hook may
// disable or destroy either, and then the contact is over without further calls.
void Deliver(const PhysicsScene& scene, EventKind kind, std::uint64_t self, std::uint64_t other,
             std::optional<Collision>& collision) {
    ColliderEntry* selfEntry = scene.FindCollider(self);
    if (selfEntry == nullptr || scene.FindCollider(other) == nullptr) return;
    for (const Ref<Component>& receiver : Receivers(*selfEntry)) {
        ColliderEntry* otherEntry = scene.FindCollider(other);
        if (scene.FindCollider(self) == nullptr || otherEntry == nullptr) return;
        Component* component = receiver.get();
        // An earlier hook in this loop may have destroyed this receiver; the remaining ones are
        // still called.
        if (component == nullptr) continue;
        // An exception is caught per receiver, so one failing hook neither stops the others nor
        // escapes into the step.
        try {
            switch (kind) {
                case EventKind::TriggerExit:
                    component->OnTriggerExit(*otherEntry->collider);
                    break;
                case EventKind::TriggerEnter:
                    component->OnTriggerEnter(*otherEntry->collider);
                    break;
                case EventKind::CollisionEnter:
                    // The value is present here because AfterStep fills both sides for this kind
                    // of event.
                    component->OnCollisionEnter(*collision);
                    break;
            }
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in ") + HookName(kind) + " of " + component->ToString() + ": " +
                           e.what(),
                       component);
        } catch (...) {
            Log::Error(std::string("Unknown exception in ") + HookName(kind) + " of " + component->ToString(),
                       component);
        }
    }
}

}  // namespace

// Rebuilds current_ from the dispatcher: one entry per touching pair, sorted by serials. The
// manifold indices it stores hold only until the dispatcher changes, so AfterStep uses them before
// it runs any hook.
void ContactTracker::Scan(PhysicsScene& scene) {
    current_.clear();
    btDispatcher& dispatcher = *scene.dynamics().getDispatcher();
    const int count = dispatcher.getNumManifolds();
    auto add = [this](ColliderEntry* a, ColliderEntry* b, int manifold) {
        if (a == b) return;
        // The lower serial goes first, so a pair has the same key whichever way round Bullet lists
        // its bodies.
        if (a->serial > b->serial) std::swap(a, b);
        current_.push_back({a->serial, b->serial, a, b, manifold});
    };
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const int points = manifold.getNumContacts();
        // Bullet keeps manifolds for shapes that are near but not touching; without points there
        // is no contact.
        if (points == 0) continue;
        const ObjectInfo* a = InfoOf(manifold.getBody0());
        const ObjectInfo* b = InfoOf(manifold.getBody1());
        if (a == nullptr || b == nullptr) continue;
        // Two single colliders can form only one pair, so the points need not be examined.
        if (a->collider != nullptr && b->collider != nullptr) {
            add(a->collider, b->collider, i);
            continue;
        }
        // With a compound body involved, points may belong to different children, so a pair is
        // added per point and repeats are removed below.
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            ColliderEntry* partA = PartOf(*a, point.m_index0);
            ColliderEntry* partB = PartOf(*b, point.m_index1);
            if (partA != nullptr && partB != nullptr) add(partA, partB, i);
        }
    }
    // Sorting by low and then high matches the pair comparison in AfterStep, whose merge depends
    // on it. The manifold index breaks ties, so the entry that survives is the one with the lowest
    // index.
    std::sort(current_.begin(), current_.end(), [](const Touch& x, const Touch& y) {
        return x.low != y.low ? x.low < y.low
                              : (x.high != y.high ? x.high < y.high : x.manifold < y.manifold);
    });
    current_.erase(
        std::unique(current_.begin(), current_.end(),
                    [](const Touch& x, const Touch& y) { return x.low == y.low && x.high == y.high; }),
        current_.end());
}

void ContactTracker::AfterStep(PhysicsScene& scene) {
    Scan(scene);
    std::vector<ContactEvent> exits, triggerEnters, collisionEnters;
    next_.clear();
    next_.reserve(current_.size());
    btDispatcher& dispatcher = *scene.dynamics().getDispatcher();
    std::size_t old = 0;
    for (const Touch& touch : current_) {
        auto key = std::make_pair(touch.low, touch.high);
        next_.push_back(key);
        // Both lists are sorted, so one pass finds the differences. With previous (1,2), (1,4) and
        // current (1,2), (1,3), the first pair continues, (1,3) is new, and (1,4) is left for the
        // loop after this one, which makes it an exit.
        while (old < previous_.size() && previous_[old] < key) {
            exits.push_back({EventKind::TriggerExit, previous_[old].first, previous_[old].second, {}, {}});
            ++old;
        }
        if (old < previous_.size() && previous_[old] == key) {
            ++old;
            // A pair that was already touching produces no event.
            continue;
        }
        if (touch.lowEntry->trigger || touch.highEntry->trigger) {
            triggerEnters.push_back({EventKind::TriggerEnter, touch.low, touch.high, {}, {}});
        } else {
            // The contact data is copied now, while the manifold index from Scan still holds.
            const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(touch.manifold);
            collisionEnters.push_back({EventKind::CollisionEnter, touch.low, touch.high,
                                       MakeCollision(manifold, *touch.lowEntry, *touch.highEntry),
                                       MakeCollision(manifold, *touch.highEntry, *touch.lowEntry)});
        }
    }
    for (; old < previous_.size(); ++old)
        exits.push_back({EventKind::TriggerExit, previous_[old].first, previous_[old].second, {}, {}});
    // Swapped before delivery, so the stored pairs already describe this step when hooks run; the
    // old storage is reused next time.
    previous_.swap(next_);

    // Only trigger pairs report an exit; pairs whose collider left the world report nothing.
    for (ContactEvent& event : exits) {
        ColliderEntry* low = scene.FindCollider(event.low);
        ColliderEntry* high = scene.FindCollider(event.high);
        // Vanished solid pairs were tagged TriggerExit as well and are filtered out here, by the
        // trigger flags as they are now.
        if (low == nullptr || high == nullptr || !(low->trigger || high->trigger)) continue;
        Deliver(scene, event.kind, event.low, event.high, event.forLow);
        // The second side checks both colliders anew, so a hook on the first side that removed
        // either one ends the event.
        Deliver(scene, event.kind, event.high, event.low, event.forHigh);
    }
    for (auto* list : {&triggerEnters, &collisionEnters}) {
        for (ContactEvent& event : *list) {
            Deliver(scene, event.kind, event.low, event.high, event.forLow);
            Deliver(scene, event.kind, event.high, event.low, event.forHigh);
        }
    }
}

}  // namespace platform::detail
