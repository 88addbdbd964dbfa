// Where the hero starts, and what it rides: dandelion seeds and ladybugs; the bee's buzz.
#include <gtest/gtest.h>

#include "hero/hero_game.hpp"
#include "platform/headless/recording_audio.hpp"

namespace qm {
namespace {

using test::HeroGame;

// hero_drop is 1024 x 1280 with the floor from y 1024; the hero is placed at (500, 208).
TEST(HeroStart, TheStoredCheckpointIsBroughtInsideTheRoomOrFallsBackToThePlacedStart) {
    // The test for a missing position looks at the stored value before it is clamped: X=-50 is
    // moved to 1, while X=0 falls back to the placed start instead of also becoming 1.
    struct Case {
        double profile;
        const char* save;
        double x, y;
    } cases[] = {
        {2, "X=300\nY=600", 300, 600},
        {2, "X=300.4\nY=599.6", 300, 600},  // rounded
        {2, "X=5000\nY=600", 1023, 600},    // 1 px inside the right edge
        {2, "X=-50\nY=-9", 1, 1},
        {2, "X=300\nY=1100", 500, 208},  // inside the ground
        {2, "X=0\nY=600", 500, 208},     // no stored position
        {2, "", 500, 208},
        {7, "X=300\nY=600", 500, 208},  // never in the tutorial
    };
    for (const Case& c : cases) {
        // The section header is always written, so the empty case is a save file with a section
        // but no coordinates.
        HeroGame t("hero_drop", c.profile, "", {}, std::string("[Savefile]\n") + c.save + "\n");
        // The position is read before the test runs a frame, so no fall or step can have changed
        // it.
        EXPECT_DOUBLE_EQ(t.hero().x, c.x) << c.save;
        EXPECT_DOUBLE_EQ(t.hero().y, c.y) << c.save;
    }
}

TEST(HeroRides, ADandelionSeedCarriesTheHeroAndUpAndDownSlideAlongIt) {
    HeroGame t("hero_seed");
    Instance* seed = t.eng().first(dandelion_seed);
    ASSERT_NE(seed, nullptr);
    t.frames(10);
    EXPECT_DOUBLE_EQ(t.hero().x - seed->x, 0) << "moved with the seed";
    EXPECT_DOUBLE_EQ(t.hero().y - seed->y, 0);
    EXPECT_DOUBLE_EQ(t.hero().gravity, 0);
    t.key_down("Up");
    t.frames(4);
    t.key_up("Up");
    // Four frames at 3 px make 12, negative because y grows downwards.
    EXPECT_DOUBLE_EQ(t.hero().y - seed->y, -12) << "3 px per frame up along the seed";
}

TEST(HeroRides, ALadybugCarriesTheHeroAndUpJumpsOff) {
    HeroGame t("hero_ladybug");
    Instance* bug = t.eng().first(ladybug);
    ASSERT_NE(bug, nullptr);
    t.frames(20);
    // The hero need not stand at the bug's centre, so the offset is measured once riding has
    // settled and must then stay the same in each of the 20 frames.
    double offset = t.hero().x - bug->x;
    for (int i = 0; i < 20; ++i) {
        t.frames(1);
        EXPECT_DOUBLE_EQ(t.hero().y, bug->y - 30) << "riding";
        EXPECT_DOUBLE_EQ(t.hero().x - bug->x, offset) << "along with the bug";
    }
    t.key_down("Up");
    t.frames(1);  // the contact gives the jump's speed; the next move takes the hero off
    EXPECT_DOUBLE_EQ(t.hero().jump, 1);
    EXPECT_DOUBLE_EQ(t.hero().vspeed, -12);
    t.frames(1);
    // Riding keeps the hero exactly 30 px above the bug. A move at speed -12 takes it to roughly
    // 42, so the limit of 35 tells a real jump from riding on.
    EXPECT_LT(t.hero().y, bug->y - 35) << "off it with a jump";
}

TEST(HeroBee, TheNearestBeeBuzzesWithin300PixelsWhereItStarted) {
    HeroGame t("hero_bee");
    t.frames(5);
    EXPECT_EQ(t.audio().count_calls("play_at bee"), 0) << "too far";
    // Qualified with qm:: since the variable bee hides the kind's name from its own declaration
    // onwards.
    Instance* bee = t.eng().first(qm::bee);
    t.key_down("Right");
    while (t.eng().distance_to_object(t.hero(), *bee) >= 300) t.frames(1);
    // The loop ends as soon as the distance is under 300; one more frame lets the hero's update
    // see that and start the sound.
    t.frames(1);
    t.key_up("Right");
    ASSERT_EQ(t.audio().count_calls("play_at bee"), 1);
    const auto& playing = t.audio().instances(5);
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_TRUE(playing[0].loop);
    EXPECT_DOUBLE_EQ(playing[0].reference, 100);
    EXPECT_DOUBLE_EQ(playing[0].maximum, 300);
    // The sound keeps the position it was started with, so a difference of up to 2 px from the
    // bee's present x is allowed.
    EXPECT_NEAR(playing[0].x, bee->x, 2) << "at the bee, where it was then";
    t.frames(30);
    EXPECT_EQ(t.audio().count_calls("play_at bee"), 1) << "it does not start again while it plays";
    t.key_down("Left");
    t.frames(30);
    t.key_up("Left");
    // An empty list means that the sound was really ended, not just faded out by distance.
    EXPECT_TRUE(t.audio().instances(5).empty()) << "stopped beyond 300 px";
}

}  // namespace
}  // namespace qm
