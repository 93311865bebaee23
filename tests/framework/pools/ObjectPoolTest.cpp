/*
 * Exercises the two object pools with small numbered items, so that the order of allocation,
 * release and removal can be read from plain values. ObjectPool keeps its own record of which
 * items are active, while ObjectPoolFF relies on a list node inside each item. Allocation takes
 * from the front of the free items and release appends to the back, and the expected sequences
 * follow from that.
 */
#include "framework/pools/ObjectPool.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/pools/ObjectPoolFF.h"

namespace {

using VelmEngine::ObjectPool;
using Items = std::vector<int>;

// Items 1, 2, 3... in allocation order; freed items are recorded.
class ObjectPoolTest : public ::testing::Test {
  protected:
    // The counter is raised before use, so items start at 1 and 0 can stand for "no item". The
    // callbacks capture the fixture, which must therefore outlive the pool.
    std::unique_ptr<ObjectPool<int>> Make(int size) {
        return std::make_unique<ObjectPool<int>>(
            size, ObjectPool<int>::DInternalAlloc([this] { return ++made_; }),
            ObjectPool<int>::DInternalFree([this](int item) { freed_.push_back(item); }));
    }
    int made_ = 0;
    Items freed_;
};

TEST_F(ObjectPoolTest, AllocatesFromTheFrontAndFreesToTheBack) {
    auto pool = Make(3);
    EXPECT_EQ(pool->Size(), 3);
    EXPECT_EQ(pool->Allocate(), 1);
    EXPECT_EQ(pool->Allocate(), 2);
    EXPECT_EQ(pool->Allocate(), 3);
    EXPECT_EQ(pool->Allocate(), 0);  // empty: the empty item
    EXPECT_EQ(pool->ActiveObjects(), (Items{1, 2, 3}));
    pool->Free(2);
    pool->Free(2);   // not active any more: ignored
    pool->Free(99);  // never in the pool: ignored
    pool->Free(0);   // the empty item: ignored
    EXPECT_EQ(pool->FreeCount(), 1);
    EXPECT_EQ(pool->ActiveObjects(), (Items{1, 3}));
    // Item 2 is the one free item, so it comes out again and joins the active list at the back: 1,
    // 3, 2.
    EXPECT_EQ(pool->Allocate(), 2);
    EXPECT_EQ(pool->ActiveObjects(), (Items{1, 3, 2}));
}

TEST_F(ObjectPoolTest, FreeOldestSomeAndAll) {
    auto pool = Make(5);
    for (int i = 0; i < 5; ++i)
        pool->Allocate();
    // The oldest are at the front of the active list, so 1 and 2 go. The predicate then takes 4, a
    // null predicate takes nothing, and asking for 10 frees the remaining two.
    pool->FreeOldest(2);
    EXPECT_EQ(pool->ActiveObjects(), (Items{3, 4, 5}));
    pool->FreeSome([](const int& item) { return item % 2 == 0; });
    pool->FreeSome(nullptr);
    EXPECT_EQ(pool->ActiveObjects(), (Items{3, 5}));
    pool->FreeOldest(10);
    EXPECT_EQ(pool->ActiveCount(), 0);
    EXPECT_EQ(pool->Allocate(), 1);  // free order: 1, 2, 4, 3, 5
    EXPECT_EQ(pool->Allocate(), 2);
    EXPECT_EQ(pool->Allocate(), 4);
    pool->FreeAll();
    EXPECT_EQ(pool->_numFree(), 5);
    EXPECT_EQ(pool->_numActive(), 0);
}

TEST_F(ObjectPoolTest, ShrinkingRemovesFreeItemsFirstThenTheNewestActive) {
    auto pool = Make(5);
    for (int i = 0; i < 3; ++i)
        pool->Allocate();  // active 1, 2, 3; free 4, 5
    // Four of five items must go: the free ones from the back (5, 4), then the active ones from
    // the newest (3, 2).
    pool->Size(1);
    EXPECT_EQ(freed_, (Items{5, 4, 3, 2}));
    EXPECT_EQ(pool->ActiveObjects(), Items{1});
    EXPECT_EQ(pool->FreeCount(), 0);
    pool->Size(3);
    EXPECT_EQ(pool->_size(), 3);
    // Growing calls the allocator again, and its counter stood at 5, so the first new item is 6.
    EXPECT_EQ(pool->Allocate(), 6);
    // A negative size is treated as zero.
    pool->SetSize(-1);
    EXPECT_EQ(pool->Size(), 0);
}

TEST(ObjectPoolDefaults, WithoutCallbacksTheItemsAreEmpty) {
    ObjectPool<std::shared_ptr<int>> pool(2);
    // Empty items still count towards the size, even though Allocate returns null.
    EXPECT_EQ(pool.Size(), 2);
    EXPECT_EQ(pool.Allocate(), nullptr);
    pool.Size(0);
    EXPECT_EQ(pool.Size(), 0);
}

// An item that carries its own list node.
struct Bead : VelmEngine::IObjectPoolFFItem<Bead*> {
    // The node stores this bead's address, so a bead must not be moved. The test keeps beads
    // behind unique_ptr for that reason.
    explicit Bead(int v) : value(v), node(this) {}
    VelmEngine::LinkedListNode<Bead*>& _pObjectPoolListNode() override { return node; }
    int value;
    VelmEngine::LinkedListNode<Bead*> node;
};

TEST(ObjectPoolFF, ItemsCarryTheirNodes) {
    // Declared before the pool's inner scope, so the beads still exist when the pool is destroyed
    // and unlinks their nodes.
    std::vector<std::unique_ptr<Bead>> beads;
    std::vector<int> freed;
    {
        VelmEngine::ObjectPoolFF<Bead*> pool(
            3,
            [&] {
                beads.push_back(std::make_unique<Bead>(static_cast<int>(beads.size()) + 1));
                return beads.back().get();
            },
            [&](Bead* b) { freed.push_back(b->value); });
        Bead* first = pool.Allocate();
        Bead* second = pool.Allocate();
        EXPECT_EQ(first->value, 1);
        pool.Free(first);
        pool.Free(first);  // its node is in the free list now: ignored
        EXPECT_EQ(pool.ActiveCount(), 1);
        EXPECT_EQ(pool.FreeCount(), 2);
        EXPECT_EQ(pool.ActiveList().First()->Value(), second);
        // Bead 2 is active and the free list holds 3, 1. Shrinking from three to two removes the
        // last free one, bead 1.
        pool.Size(2);
        EXPECT_EQ(freed, std::vector<int>{1});
    }
    // The pool unlinked the nodes it still held; the beads outlive it safely.
    EXPECT_EQ(beads[1]->node.List(), nullptr);
}

}  // namespace
