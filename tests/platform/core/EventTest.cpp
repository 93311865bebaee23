/*
 * Checks the callback and lifetime helpers: delegates, events that call them in order, sinks that
 * expose only subscription, and refs to objects that may die. Bound delegates compare by target
 * and method, so an event can drop a handler given an equal delegate built anew. Delegates and
 * refs both notice the death of an Object: the delegate skips its call and the ref reads as none.
 * A ref still keeps the identity of what it was set to, until it is reset.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/StaticRef.h"

namespace platform {
namespace {

// Logs calls into a vector owned by the test, which must set the pointer before a handler runs.
// OnB adds 100, so the log shows which handler ran as well as its argument: raising 1 gives 1 from
// OnA and 101 from OnB.
struct Target : Object {
    std::vector<int>* calls = nullptr;
    void OnA(int v) { calls->push_back(v); }
    void OnB(int v) { calls->push_back(100 + v); }
};

// Does not derive from Object, so it covers delegates bound to an ordinary class.
struct PlainTarget {
    int sum = 0;
    void Add(int v) { sum += v; }
};

TEST(DelegateTest, MemberDelegatesCompareLikeMethodGroups) {
    Target a, b;
    using D = Delegate<void(int)>;
    EXPECT_EQ(D::Bind(&a, &Target::OnA), D::Bind(&a, &Target::OnA));
    EXPECT_FALSE(D::Bind(&a, &Target::OnA) == D::Bind(&a, &Target::OnB));
    EXPECT_FALSE(D::Bind(&a, &Target::OnA) == D::Bind(&b, &Target::OnA));
}

TEST(DelegateTest, LambdaEqualsOnlyItsOwnCopies) {
    auto f = [](int) {};
    // Both delegates wrap the same lambda, yet they differ: each construction gets an identity of
    // its own, and only copying a delegate shares it. To remove a lambda handler later, keep the
    // delegate that was added.
    Delegate<void(int)> d1(f), d2(f);
    Delegate<void(int)> copy = d1;
    EXPECT_EQ(d1, copy);
    EXPECT_FALSE(d1 == d2);
}

TEST(DelegateTest, DeadEngineTargetIsSkipped) {
    std::vector<int> calls;
    // Allocated on the heap so that the test can end its life while the delegate still points at
    // it.
    auto* t = new Target;
    t->calls = &calls;
    auto d = Delegate<void(int)>::Bind(t, &Target::OnA);
    d(1);
    delete t;
    EXPECT_FALSE(d.IsCallable());
    d(2);
    EXPECT_EQ(calls, (std::vector<int>{1}));
}

TEST(DelegateTest, PlainObjectTarget) {
    PlainTarget p;
    auto d = Delegate<void(int)>::Bind(&p, &PlainTarget::Add);
    d(3);
    d(4);
    EXPECT_EQ(p.sum, 7);
}

TEST(EventTest, RaisesInOrderAllowsDuplicatesAndRemovesLastMatch) {
    std::vector<int> calls;
    Target t;
    t.calls = &calls;
    Event<int> e;
    auto a = Delegate<void(int)>::Bind(&t, &Target::OnA);
    auto b = Delegate<void(int)>::Bind(&t, &Target::OnB);
    e += a;
    e += b;
    e += a;
    e.Raise(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 101, 1}));
    calls.clear();
    // The list is a, b, a, and the last match goes, which leaves a, b and the log 2, 102. Removing
    // the first match would give 102, 2.
    e -= Delegate<void(int)>::Bind(&t, &Target::OnA);  // an equal delegate, not the same one
    e.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{2, 102}));
    EXPECT_TRUE(e.Remove(a));
    EXPECT_TRUE(e.Remove(b));
    EXPECT_FALSE(e.HasSubscribers());
    // Remove reports whether it found a match, so taking out an absent handler returns false and
    // does nothing more.
    EXPECT_FALSE(e.Remove(a));
}

TEST(EventTest, HandlerChangesDuringRaiseApplyFromNextRaise) {
    Event<> e;
    int calls = 0;
    Delegate<void()> second([&] { ++calls; });
    // Adds a handler while the event is being raised. The first raise must stop at 1 call; the
    // second then runs only the added handler, since this one has been removed, and reaches 2.
    Delegate<void()> first([&] {
        ++calls;
        e.Add(second);
    });
    e += first;
    e.Raise();
    EXPECT_EQ(calls, 1);
    e.Remove(first);
    e.Raise();
    EXPECT_EQ(calls, 2);
}

TEST(EventTest, ConcurrentSubscribersAreSafe) {
    Event<int> e;
    // Atomic because a raise on one thread can run a handler that another thread has added.
    std::atomic<int> total{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                Delegate<void(int)> d([&](int v) { total += v; });
                e.Add(d);
                e.Raise(1);
                e.Remove(d);
            }
        });
    }
    for (auto& th : threads)
        th.join();
    EXPECT_FALSE(e.HasSubscribers());
    // Each thread raises 500 times while its own handler is subscribed, so 4 * 500 = 2000 calls
    // are certain. Handlers of other threads that happen to be present add more, so only a lower
    // bound can be checked.
    EXPECT_GE(total.load(), 2000);
}

TEST(RefTest, ReadsAsNoneAfterDeathButKeepsIdentity) {
    auto* t = new Target;
    Ref<Target> r1(t), r2(t);
    Ref<Object> asObject = r1;
    EXPECT_TRUE(r1);
    EXPECT_EQ(r1, r2);
    delete t;
    EXPECT_FALSE(r1);
    EXPECT_TRUE(r1 == nullptr);
    EXPECT_EQ(r1, r2);
    EXPECT_EQ(asObject, r1);
    // The cast yields none for a dead object, although the ref it reads from still has its
    // identity.
    EXPECT_EQ(RefCast<Target>(asObject), nullptr);
}

TEST(RefTest, DebugBuildsStopADereferenceOfADeadOrEmptyRef) {
#ifdef NDEBUG
    GTEST_SKIP() << "checked in debug builds only";
#else
    auto* t = new Target;
    Ref<Target> dead(t);
    delete t;
    Ref<Target> empty;
    // The dead ref has an identity and the empty one has none, but a dereference throws for both.
    EXPECT_THROW((void)dead->calls, std::logic_error);
    EXPECT_THROW((void)*empty, std::logic_error);
    EXPECT_EQ(dead.get(), nullptr);  // the checked way to read a ref that may be dead
#endif
}

TEST(StaticRefTest, GoesBackToNoneWhenTheStaticsAreReset) {
    static StaticRef<Target> instance;
    Target t;
    instance = &t;
    EXPECT_EQ(instance.get(), &t);
    // The target is still alive here, so the ref becomes empty through the reset and not through a
    // death. That is why its identity must be gone too.
    StaticReset::ResetAll();
    EXPECT_FALSE(instance);
    EXPECT_FALSE(instance.HasIdentity());
}

// Supplies a const method with a result, and inherits OnA, for the deduction checks on Bind.
struct DerivedTarget : Target {
    int Twice(int v) const { return 2 * v; }
};

// The sink can subscribe and unsubscribe but has no way to raise or clear the owner's event.
template <class S>
concept CanRaise = requires(S sink) {
    // The sink is a template parameter, so a missing member makes the concept false instead of
    // failing to compile.
    sink.Raise(1);
};
template <class S>
concept CanClear = requires(S sink) {
    sink.Clear();
};
static_assert(!CanRaise<EventSink<int>> && !CanClear<EventSink<int>>);
// Shows that the concept can hold at all; without this, a mistake in its expression would let the
// negative check above pass for nothing.
static_assert(CanRaise<Event<int>>);

TEST(EventSinkTest, SubscribesToTheOwnersEventWithADeducedBind) {
    std::vector<int> calls;
    Target a;
    a.calls = &calls;
    Event<int> owned;
    EventSink<int> sink = owned.Sink();
    sink += Bind(&a, &Target::OnA);
    sink.Add(Bind(&a, &Target::OnB));
    EXPECT_TRUE(sink.HasSubscribers());
    owned.Raise(1);
    // A deduced bind equals the spelled-out one, so either removes the other's handler.
    EXPECT_TRUE(sink.Remove(Delegate<void(int)>::Bind(&a, &Target::OnA)));
    sink -= Bind(&a, &Target::OnB);
    owned.Raise(2);
    // Only the first raise is logged: both handlers were gone before the second.
    EXPECT_EQ(calls, (std::vector<int>{1, 101}));
    EXPECT_FALSE(sink.HasSubscribers());
}

TEST(EventSinkTest, BindDeducesConstAndInheritedMembers) {
    DerivedTarget d;
    std::vector<int> calls;
    d.calls = &calls;
    Delegate<int(int)> twice = Bind(&d, &DerivedTarget::Twice);
    // The object is a DerivedTarget but the method belongs to its base, so Bind has to accept two
    // different class types. The result still equals the delegate bound with a spelled-out
    // signature.
    Delegate<void(int)> inherited = Bind(&d, &Target::OnA);
    EXPECT_EQ(twice(21), 42);
    inherited(5);
    EXPECT_EQ(calls, std::vector<int>{5});
    EXPECT_EQ(inherited, Delegate<void(int)>::Bind(&d, &Target::OnA));
}

// Identity outlives the object: refs compare by the object they were set to, dead or alive, so
// two dead objects stay apart and a dead ref is never a ref that was never set. Only the
// comparison with nullptr asks whether a ref reads as none.
TEST(RefTest, DeadRefsCompareByTheObjectTheyWereSetTo) {
    // Both objects exist before either is deleted, so they cannot share an address.
    auto* first = new Target;
    auto* second = new Target;
    const Ref<Target> firstA(first), firstB(first), secondRef(second);
    const Ref<Object> firstAsObject = firstA;
    delete first;
    delete second;
    // The second ref is set, outlives its object and is then reset, which must leave it equal to a
    // ref that was never set.
    const Ref<Target> none, reset = [] {
        Ref<Target> r(new Target);
        delete r.get();
        r.Reset();
        return r;
    }();
    struct Case {
        const char* what;
        Ref<Object> a, b;
        bool equal;
    };
    const Case cases[] = {
        {"two refs to one dead object", firstA, firstB, true},
        {"a dead object through its base type", firstAsObject, firstB, true},
        {"refs to two dead objects", firstA, secondRef, false},
        {"a dead ref and a never-set ref", firstA, none, false},
        {"a dead ref and a reset ref", firstA, reset, false},
        {"two never-set refs", none, reset, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Compares in both orders, since equality has to be symmetric. A hash need only agree for
        // equal refs; this table also expects the unequal pairs to hash apart.
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.b == c.a, c.equal);
        EXPECT_EQ(std::hash<Ref<Object>>()(c.a) == std::hash<Ref<Object>>()(c.b), c.equal);
    }
    EXPECT_TRUE(firstA == nullptr);
    EXPECT_TRUE(none == nullptr);
}

}  // namespace
}  // namespace platform
