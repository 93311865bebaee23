/*
 * Checks that ToString gives two rock types their own names.
 */
#include <gtest/gtest.h>

#include "game/RockType.h"

TEST(RockTypeTest, NamesFollowTheValues) {
    EXPECT_STREQ(ToString(RockType::Stone), "Stone");
    EXPECT_STREQ(ToString(RockType::Emerald), "Emerald");
}
