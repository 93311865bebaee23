#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/Object.h"

namespace platform {
namespace {

// The census holds every object of the process: the test looks only at its own, in the order
// the census gives them.
std::vector<const Object*> Ours(const std::vector<std::unique_ptr<Object>>& mine) {
    std::vector<const Object*> seen;
    for (const Object* o : Object::AllObjects())
        if (std::any_of(mine.begin(), mine.end(), [&](const auto& m) { return m.get() == o; }))
            seen.push_back(o);
    return seen;
}

TEST(ObjectCensusTest, ListsLiveObjectsInCreationOrderWhicheverLeaves) {
    // Leaving first, in the middle and last: each unlinks without losing the others.
    for (std::size_t leaving : {std::size_t{0}, std::size_t{2}, std::size_t{4}}) {
        std::vector<std::unique_ptr<Object>> mine;
        for (int i = 0; i < 5; ++i)
            mine.push_back(std::make_unique<Object>());
        mine[leaving].reset();
        std::vector<const Object*> expected;
        for (const auto& o : mine)
            if (o) expected.push_back(o.get());
        mine.erase(mine.begin() + static_cast<std::ptrdiff_t>(leaving));
        EXPECT_EQ(Ours(mine), expected) << "leaving " << leaving;
        // The newest object of the process is last.
        auto fresh = std::make_unique<Object>();
        EXPECT_EQ(Object::AllObjects().back(), fresh.get());
    }
}

TEST(ObjectCensusTest, AFreedObjectIsGoneFromTheCensus) {
    const Object* freed = nullptr;
    {
        Object scoped;
        freed = &scoped;
        const auto all = Object::AllObjects();
        EXPECT_NE(std::find(all.begin(), all.end(), freed), all.end());
    }
    const auto all = Object::AllObjects();
    EXPECT_EQ(std::find(all.begin(), all.end(), freed), all.end());
}

}  // namespace
}  // namespace platform
