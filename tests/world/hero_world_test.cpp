// The creatures that meet the hero: a raft that turns back rather than run into it, and a
// ladybug that carries it.
#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/leaf.hpp"
#include "gameplay/pause.hpp"
#include "world/world_fixture.hpp"

namespace qm {
namespace {

using test::WorldGame;

TEST(LeafAndHero, RaftTurnsBackBeforeTheHeroAndResumesAfterAPause) {
    WorldGame w("world_hero_raft");
    auto& raft = w.placed_as<Leaf>(2);
    Instance& hero = w.placed(3);
    double rightmost = 0;
    for (int f = 0; f < 120; ++f) {
        w.frames(1);
        rightmost = std::max(rightmost, raft.bbox().r);
        EXPECT_FALSE(w.eng().overlaps(raft, hero)) << "frame " << f;
    }
    EXPECT_EQ(rightmost, 400) << "it turns one step before the hero's box at x 400";
    EXPECT_EQ(raft.hspeed, -2);
    EXPECT_EQ(raft.old_speed, -2);
    pause_game(w.game());
    w.frames(1);
    double x = raft.x;
    w.frames(30);
    EXPECT_EQ(raft.x, x);
    unpause_game(w.game());
    w.frames(1);
    EXPECT_EQ(raft.hspeed, -2) << "the same velocity, the same way";
    EXPECT_EQ(raft.x, x - 2);
}

TEST(LadybugAndHero, CarriesTheHero30PxAboveIt) {
    WorldGame w("world_hero_ladybug");
    Instance& bug = w.placed(2);
    Instance& hero = w.placed(3);
    w.frames(30);  // the hero drops onto the bug
    double offset = hero.x - bug.x;
    EXPECT_GT(bug.x, 300 + 60) << "the bug walks on";
    for (int f = 0; f < 60; ++f) {
        w.frames(1);
        EXPECT_EQ(hero.y, bug.y - 30) << "frame " << f;
        EXPECT_EQ(hero.x - bug.x, offset) << "frame " << f;
    }
}

}  // namespace
}  // namespace qm
