#include <gtest/gtest.h>

#include "support/test_game.hpp"

namespace qm {
namespace {

// Rafts and meteorites stay awake wherever the hero is, and so do the blocks they turn at
// and rest on: a raft far away keeps turning between its posts and a meteorite stays put.
TEST(Activation, FarRaftsKeepTurningBetweenTheirPostsAndMeteoritesStayOnTheirBlock) {
    test::TestGame t;
    t.write_save(0, "[General]\nLang=0\n");
    RoomId room = t.test_room("lead_far_raft");
    t.start_in(room);
    Instance* raft = t.first(leaf);
    Instance* rock = t.first(meteorite);
    ASSERT_NE(raft, nullptr);
    ASSERT_NE(rock, nullptr);
    double rock_y = rock->y;
    double lo = 1e9, hi = -1e9;
    for (int i = 0; i < 900; ++i) {
        t.frames(1);
        lo = std::min(lo, raft->x.get());
        hi = std::max(hi, raft->x.get());
    }
    EXPECT_GT(lo, 3000 - 8);
    EXPECT_LT(hi, 3432 + 8);
    EXPECT_LT(hi - lo, 432) << "it went back and forth between the posts";
    EXPECT_GT(hi - lo, 150);
    EXPECT_DOUBLE_EQ(rock->y, rock_y) << "the meteorite still rests on its block";
}

}  // namespace
}  // namespace qm
