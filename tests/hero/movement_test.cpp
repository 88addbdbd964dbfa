// The hero's movement, frame by frame, against the resulting-motion table of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "hero/hero_game.hpp"

namespace qm {
namespace {

using test::HeroGame;

constexpr double kGround = 1008;  // the hero's y standing on the floor of the test rooms

TEST(HeroMovement, WalksFivePixelsPerFrameWithItsAnimation) {
    HeroGame t("hero_field");
    t.key_down("Right");
    for (int i = 1; i <= 6; ++i) {
        t.frames(1);
        EXPECT_DOUBLE_EQ(t.hero().x, 200 + 5 * i);
        EXPECT_DOUBLE_EQ(t.hero().y, kGround);
    }
    EXPECT_EQ(t.hero().sprite_index, t.game().spr.player);
    EXPECT_NEAR(t.hero().image_speed, 1.0 / 3, 1e-12);
    t.key_up("Right");
    t.key_down("Left");
    t.frames(1);
    EXPECT_DOUBLE_EQ(t.hero().x, 225);
    EXPECT_EQ(t.hero().sprite_index, t.game().spr.player_left);
    t.key_down("Right");  // both held: left wins
    t.frames(1);
    EXPECT_DOUBLE_EQ(t.hero().x, 220);
    t.key_up("Left");
    t.key_up("Right");
    t.frames(1);
    EXPECT_DOUBLE_EQ(t.hero().image_speed, 0);
    EXPECT_DOUBLE_EQ(t.hero().image_index, 0);
}

TEST(HeroMovement, WalkingIntoAWallKeepsTheWalkingAnimation) {
    HeroGame t("hero_field");
    t.key_down("Left");
    t.frames(40);
    // The wall's face is at x 32; the hero's box reaches 12 px left of its x.
    EXPECT_DOUBLE_EQ(t.hero().x, 45);
    t.frames(3);
    EXPECT_DOUBLE_EQ(t.hero().x, 45);
    EXPECT_NEAR(t.hero().image_speed, 1.0 / 3, 1e-12);
    EXPECT_EQ(t.hero().sprite_index, t.game().spr.player_left);
}

// Ground jump with jump held: -12 at take-off, friction 0.3, rising gravity 0.305.
TEST(HeroMovement, GroundJumpHeldRisesAbout113Pixels) {
    HeroGame t("hero_field");
    t.key_down("Up");
    std::vector<double> ys = t.trace_y(40);
    EXPECT_NEAR(kGround - ys[0], 11.395, 1e-9);
    EXPECT_NEAR(ys[0] - ys[1], 10.79, 1e-9);
    auto peak = std::min_element(ys.begin(), ys.end());
    EXPECT_NEAR(kGround - *peak, 113.05, 1e-6);
    // Nineteen frames of rise; the twentieth is the first that goes down.
    EXPECT_EQ(peak - ys.begin(), 18);
    EXPECT_GT(ys[19], ys[18]);
    EXPECT_EQ(t.hero().jump, 1);
}

TEST(HeroMovement, GroundJumpReleasedAtOnceRisesAbout78Pixels) {
    HeroGame t("hero_field");
    t.key_down("Up");
    t.frames(1);
    t.key_up("Up");
    std::vector<double> ys = t.trace_y(30);
    std::vector<double> all{kGround - 11.395};
    for (double y : ys) all.push_back(y);
    auto peak = std::min_element(all.begin(), all.end());
    EXPECT_NEAR(kGround - *peak, 77.935, 1e-6);
    EXPECT_EQ(peak - all.begin(), 12);  // thirteen frames of rise
}

TEST(HeroMovement, HoldingJumpHopsAgainAtEveryLanding) {
    HeroGame t("hero_field");
    t.key_down("Up");
    std::vector<double> ys = t.trace_y(90);
    // A take-off: from (within 1 px of) the floor straight into the ground jump's first move.
    int takeoffs = 0;
    for (std::size_t i = 1; i < ys.size(); ++i)
        if (ys[i - 1] > kGround - 1 && ys[i - 1] - ys[i] > 11) ++takeoffs;
    EXPECT_EQ(takeoffs, 1) << "the first hop starts before the trace";
    EXPECT_LT(ys.back(), kGround - 30) << "and the hero is up again";
}

TEST(HeroMovement, FallsFromRestAtGrowingSpeedUpToTheCap) {
    HeroGame t("hero_drop");
    std::vector<double> ys = t.trace_y(60);
    double prev = 208;
    std::vector<double> steps;
    for (double y : ys) {
        steps.push_back(y - prev);
        prev = y;
    }
    EXPECT_NEAR(steps[0], 0.6, 1e-9);
    EXPECT_NEAR(steps[1], 0.9, 1e-9);
    EXPECT_NEAR(steps[2], 1.2, 1e-9);
    EXPECT_NEAR(steps[38], 12.0, 1e-9);
    EXPECT_NEAR(steps[39], 12.3, 1e-9);
    EXPECT_NEAR(steps[45], 12.3, 1e-9);
}

TEST(HeroMovement, LandsFlushOnTheGroundWithOneSound) {
    HeroGame t("hero_drop");
    t.frames(120);
    EXPECT_DOUBLE_EQ(t.hero().y, kGround);
    EXPECT_DOUBLE_EQ(t.hero().vspeed, 0);
    EXPECT_DOUBLE_EQ(t.hero().gravity, 0);
}

using test::HeroGame;

TEST(HeroMovement, ClimbsAVineAtFourPixelsAndAHalf) {
    HeroGame t("hero_field");
    t.key_down("Right");
    t.frames(119);  // x 795: the vine (x 800..832) lies 2 px to the left of the hero's box
    t.key_up("Right");
    ASSERT_DOUBLE_EQ(t.hero().x, 795);
    t.key_down("Up");
    std::vector<double> ys = t.trace_y(8);
    // The first frame is still the ground jump; climbing takes over at its end.
    EXPECT_NEAR(1008 - ys[0], 11.395, 1e-9);
    for (int i = 1; i < 8; ++i) EXPECT_NEAR(ys[i - 1] - ys[i], 4.395, 1e-9) << i;
    EXPECT_EQ(t.hero().sprite_index, t.game().spr.player_climb);
    EXPECT_DOUBLE_EQ(t.hero().jump, 0);
    t.key_up("Up");
    t.frames(1);
    EXPECT_EQ(t.hero().sprite_index, t.game().spr.player_left) << "letting go";
    t.frames(20);
    EXPECT_GT(t.hero().y, ys[7]) << "nothing holds the hero on the vine";
}

TEST(HeroMovement, CrawlsUnderALowCeilingAndStandsUpOnlyWithRoom) {
    HeroGame t("hero_field");
    t.key_down("Right");
    t.frames(270);
    EXPECT_DOUBLE_EQ(t.hero().x, 1520) << "the standing hero does not fit under the ceiling";
    t.key_down("Down");
    t.frames(1);
    EXPECT_EQ(t.hero().sprite_index, t.game().spr.player_crawl_r);
    t.frames(10);
    EXPECT_DOUBLE_EQ(t.hero().x, 1570);
    t.key_up("Down");
    t.key_up("Right");
    t.key_down("Left");  // walking back keeps the crawl sprite, facing right
    t.frames(1);
    EXPECT_EQ(t.hero().sprite_index, t.game().spr.player_crawl_r) << "no room to stand up";
    t.frames(12);
    EXPECT_EQ(t.hero().sprite_index, t.game().spr.player_left)
        << "out from under the ceiling it stands up and walks on";
}

TEST(HeroMovement, CrawlHeldInMidAirWaitsForTheGround) {
    HeroGame t("hero_drop");
    t.key_down("Down");
    t.frames(20);
    EXPECT_EQ(t.hero().sprite_index, t.game().spr.player);
    t.frames(100);
    EXPECT_EQ(t.hero().sprite_index, t.game().spr.player_crawl_r);
}

// The pool's water reaches from y 384 to the floor; the hero starts at y 700 inside it.
TEST(HeroMovement, SwimsAtTheWaterSpeeds) {
    struct Case {
        const char* key;
        double per_frame;
    } cases[] = {{"", 0.6}, {"Up", -3.395}, {"Down", 4.3}};
    for (const Case& c : cases) {
        HeroGame t("hero_pool");
        if (*c.key) t.key_down(c.key);
        std::vector<double> ys = t.trace_y(6);
        // The water works with the flags of the frame before: the first frame still sinks.
        EXPECT_NEAR(ys[0] - 700, 0.6, 1e-9) << c.key;
        for (int i = 1; i < 6; ++i) EXPECT_NEAR(ys[i] - ys[i - 1], c.per_frame, 1e-9) << c.key;
    }
}

TEST(HeroMovement, LeapsOutOfTheWaterOnceTheHeadIsOut) {
    HeroGame t("hero_pool");
    t.key_down("Up");
    std::vector<double> ys = t.trace_y(120);
    int leaps = 0;
    double prev = 700;
    for (double y : ys) {
        if (std::fabs(prev - y - 5.395) < 1e-9) ++leaps;
        prev = y;
    }
    EXPECT_GE(leaps, 1);
    EXPECT_LT(*std::min_element(ys.begin(), ys.end()), 384 - 16) << "clear of the water";
}

TEST(HeroMovement, BreathLastsTwoThousandFramesThenTheCheckpoint) {
    HeroGame t("hero_pool");
    t.frames(1999);
    EXPECT_NEAR(t.g().oxygen, 0.05, 1e-6);
    EXPECT_NEAR(t.hero().y, 1008, 1) << "sunk to the floor beside the checkpoint";
    t.frames(1);
    EXPECT_DOUBLE_EQ(t.g().oxygen, 100);
    EXPECT_DOUBLE_EQ(t.hero().x, 520);
}

TEST(HeroMovement, DrowningWithoutACheckpointLeavesTheHeroWhereItIs) {
    HeroGame t("hero_pool_bare");
    t.frames(2100);
    EXPECT_LT(t.g().oxygen, 0);
    EXPECT_DOUBLE_EQ(t.hero().x, 500);
    t.key_down("Up");
    t.frames(250);
    EXPECT_DOUBLE_EQ(t.g().oxygen, 100) << "breath comes back with the head out of the water";
}

}  // namespace
}  // namespace qm
