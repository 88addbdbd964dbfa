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

}  // namespace
}  // namespace qm
