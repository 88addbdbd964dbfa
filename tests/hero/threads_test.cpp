// The silk thread: spun by a fresh press of jump while rising under a block, growing 16 px per
// frame, at most four, and crumbling platforms in its way.
#include <gtest/gtest.h>

#include "gameplay/thread.hpp"
#include "hero/hero_game.hpp"

namespace qm {
namespace {

using test::HeroGame;

// On the meadow (hero_field) the hero walks 5 px a frame from x 200.

std::vector<Thread*> threads(HeroGame& t) {
    std::vector<Thread*> out;
    for (Instance* i : t.all(thread)) out.push_back(static_cast<Thread*>(i));
    return out;
}

TEST(HeroThreads, ASecondPressWhileRisingUnderABlockSpinsAThread) {
    HeroGame t("hero_field");
    t.hold("Right", 60);  // x 500, under the beam (y 288..320)
    t.key_down("Up");
    t.frames(2);
    double base_x = t.hero().x;
    t.tap("W");
    auto made = threads(t);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_DOUBLE_EQ(made[0]->x, base_x);
    EXPECT_DOUBLE_EQ(made[0]->length, 1);
    t.frames(1);
    EXPECT_DOUBLE_EQ(made[0]->length, 17);
    t.frames(60);
    // It stops with its tip in the beam, at most 15 px inside.
    double tip = made[0]->y - made[0]->length;
    EXPECT_LT(tip, 320);
    EXPECT_GE(tip, 320 - 16);
    EXPECT_DOUBLE_EQ(made[0]->can_move_up, 0);
}

TEST(HeroThreads, NoThreadWithoutABlockAboveOrWhileFalling) {
    {
        HeroGame t("hero_field");  // nothing above the start at x 200
        t.key_down("Up");
        t.frames(2);
        t.tap("W");
        t.frames(2);
        EXPECT_TRUE(threads(t).empty()) << "no block above";
    }
    {
        HeroGame t("hero_field");
        t.hold("Right", 60);
        t.key_down("Up");
        t.frames(21);  // past the peak
        ASSERT_GT(t.hero().vspeed, 0);
        t.tap("W");
        EXPECT_TRUE(threads(t).empty()) << "falling";
    }
}

TEST(HeroThreads, NoThreadBeforeTheFirstJumpOrAfterClimbing) {
    HeroGame t("hero_field");
    t.hold("Right", 119);  // at the foot of the vine, under the beam
    ASSERT_DOUBLE_EQ(t.hero().jump, 0);
    t.key_down("Up");
    t.frames(70);  // up the vine and on past its top
    EXPECT_DOUBLE_EQ(t.hero().jump, 0) << "climbing takes the jump away";
    for (int i = 0; i < 30 && !(t.hero().vspeed < 0 && t.hero().y < 688 - 16); ++i) t.frames(1);
    ASSERT_LT(t.hero().vspeed, 0) << "rising past the vine's top";
    t.tap("W");
    EXPECT_TRUE(threads(t).empty());
}

TEST(HeroThreads, NoThreadWhileTouchingAClimbable) {
    HeroGame t("hero_field");
    t.hold("Right", 116);  // x 780, just left of the vine
    t.tap("Up");           // a jump, then up released
    t.key_down("Right");
    t.frames(2);  // x 790: the hero's box overlaps the vine
    t.key_up("Right");
    ASSERT_LT(t.hero().vspeed, 0);
    ASSERT_DOUBLE_EQ(t.hero().jump, 1);
    t.tap("W");
    EXPECT_TRUE(threads(t).empty());
}

TEST(HeroThreads, NoThreadWithWaterAbove) {
    HeroGame t("hero_pool");  // a block hangs above the pool
    t.frames(600);            // sunk to the floor
    t.key_down("Up");
    t.frames(2);  // the ground jump under water
    ASSERT_DOUBLE_EQ(t.hero().jump, 1);
    ASSERT_LT(t.hero().vspeed, 0);
    t.tap("W");
    EXPECT_TRUE(threads(t).empty());
}

// The hero climbs a thread it has just spun (up is held in that frame), so each jump here
// spins one, 30 px further left each time.
TEST(HeroThreads, AFifthThreadRemovesTheOldest) {
    HeroGame t("hero_field");
    t.hold("Right", 68);  // x 540, under the beam and clear of the vine
    std::vector<Ref> made;
    std::vector<double> lengths;
    for (int i = 0; i < 5; ++i) {
        t.tap("Up");
        if (i == 4)
            for (Ref r : made) lengths.push_back(t.eng().get_as<Thread>(r)->length);
        t.tap("W");
        for (Thread* th : threads(t))
            if (th->thread_id == 1) made.push_back(th->ref());
        t.frames(60);
        t.key_down("Left");
        t.frames(6);
        t.key_up("Left");
    }
    ASSERT_EQ(made.size(), 5u);
    EXPECT_EQ(threads(t).size(), 4u);
    EXPECT_EQ(t.eng().get(made[0]), nullptr) << "the oldest is gone";
    for (int i = 1; i < 5; ++i) {
        auto* th = t.eng().get_as<Thread>(made[static_cast<std::size_t>(i)]);
        ASSERT_NE(th, nullptr);
        EXPECT_DOUBLE_EQ(th->thread_id, 5 - i);
        if (i < 4)
            EXPECT_DOUBLE_EQ(th->length, lengths[static_cast<std::size_t>(i)]) << "kept its length";
    }
}

TEST(HeroThreads, ACrumblingPlatformInTheWayCrumblesAndTheThreadGrowsThrough) {
    HeroGame t("hero_field");
    t.hold("Right", 80);  // x 600, under the platform (x 592..608, y 700..716)
    t.key_down("Up");
    t.frames(2);
    t.tap("W");
    t.key_up("Up");
    auto made = threads(t);
    ASSERT_EQ(made.size(), 1u);
    Instance* platform = t.eng().first(old_platform);
    ASSERT_NE(platform, nullptr);
    t.frames(25);
    EXPECT_GT(platform->image_speed, 0) << "crumbling";
    EXPECT_GT(made[0]->y - made[0]->length, 700 - 17) << "held up by the platform";
    t.frames(60);
    EXPECT_FALSE(platform->solid);
    EXPECT_LT(made[0]->y - made[0]->length, 320) << "grown on through the gap up to the beam";
    t.frames(300);
    EXPECT_FALSE(platform->visible) << "the platform does not come back inside the thread";
}

}  // namespace
}  // namespace qm
