#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace platform {
namespace {

struct Small : Object {
    int value = 7;
};
struct Wide : Object {
    char bytes[200] = {};
};
// Larger than any pooled slot: it comes from the heap.
struct Huge : Object {
    char bytes[4096] = {};
};
struct alignas(64) OverAligned : Object {
    float lanes[16] = {};
};

TEST(ObjectMemoryTest, ARefToAFreedObjectReadsDeadWhenANewObjectTakesItsMemory) {
    // The pool hands a freed slot to the next object of its size: the old object's refs and its
    // name must not follow the memory to the newcomer.
    auto first = std::make_unique<Small>();
    first->name("first");
    const void* slot = first.get();
    const Ref<Small> old(first.get());
    first.reset();
    auto second = std::make_unique<Small>();
    second->name("second");
    const Ref<Small> fresh(second.get());

    EXPECT_EQ(old.get(), nullptr);
    EXPECT_TRUE(old.HasIdentity());
    EXPECT_FALSE(old == fresh);
    EXPECT_EQ(fresh.get(), second.get());
    EXPECT_EQ(second->name(), "second");
    EXPECT_EQ(second->value, 7);
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(static_cast<const void*>(second.get()), slot) << "the pool reuses the newest freed slot";
#else
    (void)slot;
#endif
}

TEST(ObjectMemoryTest, ObjectsOfEverySizeAndAlignmentKeepTheirFieldsApart) {
    // Many objects of several sizes alive together, written through and read back: overlapping
    // slots or a wrong size class would mix their bytes.
    std::vector<std::unique_ptr<Small>> small;
    std::vector<std::unique_ptr<Wide>> wide;
    std::vector<std::unique_ptr<Huge>> huge;
    std::vector<std::unique_ptr<OverAligned>> aligned;
    for (int i = 0; i < 3000; ++i) {
        small.push_back(std::make_unique<Small>());
        small.back()->value = i;
        wide.push_back(std::make_unique<Wide>());
        wide.back()->bytes[199] = static_cast<char>(i % 100);
        if (i % 100 == 0) huge.push_back(std::make_unique<Huge>());
        if (i % 10 == 0) {
            aligned.push_back(std::make_unique<OverAligned>());
            aligned.back()->lanes[15] = static_cast<float>(i);
        }
    }
    // Every other small object leaves and comes back, so reused slots mix with fresh ones.
    for (std::size_t i = 0; i < small.size(); i += 2)
        small[i].reset();
    for (std::size_t i = 0; i < small.size(); i += 2) {
        small[i] = std::make_unique<Small>();
        small[i]->value = static_cast<int>(i);
    }
    for (std::size_t i = 0; i < small.size(); ++i)
        ASSERT_EQ(small[i]->value, static_cast<int>(i)) << i;
    for (std::size_t i = 0; i < wide.size(); ++i)
        ASSERT_EQ(wide[i]->bytes[199], static_cast<char>(i % 100)) << i;
    for (std::size_t i = 0; i < aligned.size(); ++i) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aligned[i].get()) % 64, 0u) << i;
        EXPECT_EQ(aligned[i]->lanes[15], static_cast<float>(i * 10)) << i;
    }
    EXPECT_EQ(huge.size(), 30u);
}

TEST(ObjectMemoryTest, TheLifeBlockCountsItsHoldersAndOutlivesTheObject) {
    auto object = std::make_unique<Object>("counted");
    EXPECT_EQ(object->life().use_count(), 1);
    Ref<Object> a(object.get());
    {
        Ref<Object> b = a;
        Ref<Object> c = std::move(b);
        EXPECT_EQ(object->life().use_count(), 3);
    }
    EXPECT_EQ(object->life().use_count(), 2);
    const void* identity = a.Identity();
    object.reset();
    EXPECT_EQ(a.get(), nullptr);
    EXPECT_EQ(a.Identity(), identity);
    a.Reset();
    EXPECT_FALSE(a.HasIdentity());
}

}  // namespace
}  // namespace platform
