// Edge cases of the hero, the pause and the carried items that the other scenario tests leave
// open: jumping out of the crawl pose, the pad's directions, the pause cursor, deliveries in a
// finished level, and an item hanging on a dandelion seed.
#include <gtest/gtest.h>

#include "engine/input.hpp"
#include "gameplay/character.hpp"
#include "gameplay/food.hpp"
#include "hero/hero_game.hpp"

namespace qm {
namespace {

using test::HeroGame;

constexpr double kGround = 1008;  // the hero's y standing on the floor of hero_field

// Jump pressed while crawl is still held: the jump flags join the crawl flags, so the hero
// leaves the ground in its crawl pose and stands up only once both are released.
TEST(ReviewHero, JumpingWhileCrawlHeldJumpsInTheCrawlPose) {
    HeroGame t("hero_field");
    t.key_down("Down");
    t.frames(2);
    ASSERT_EQ(t.hero().sprite_index, t.game().spr.player_crawl_r);
    t.key_down("Up");
    t.frames(1);
    EXPECT_NEAR(kGround - t.hero().y, 11.395, 1e-9) << "the ground jump";
    EXPECT_EQ(t.hero().sprite_index, t.game().spr.player_crawl_r);
    EXPECT_DOUBLE_EQ(t.hero().down, 1);
    EXPECT_DOUBLE_EQ(t.hero().jump_down, 1);
    t.frames(10);
    EXPECT_EQ(t.hero().sprite_index, t.game().spr.player_crawl_r) << "still crawling in the air";
    t.key_up("Up");
    t.key_up("Down");
    t.frames(60);
    EXPECT_DOUBLE_EQ(t.hero().y, kGround);
    EXPECT_EQ(t.hero().sprite_index, t.game().spr.player) << "up again with room above";
}

// The pad's stick up and down climb and steer but never jump from the ground or crawl.
TEST(ReviewHero, PadDirectionsClimbButNeitherJumpNorCrawl) {
    HeroGame t("hero_field");
    t.plug_pad();
    ASSERT_EQ(t.g().gp, 0);
    t.pads().set_axis(0, pad_axislv, -0.7);
    t.frames(10);
    EXPECT_DOUBLE_EQ(t.hero().up, 1);
    EXPECT_DOUBLE_EQ(t.hero().y, kGround) << "no ground jump";
    EXPECT_DOUBLE_EQ(t.hero().jump, 0);
    t.pads().set_axis(0, pad_axislv, 0.7);
    t.frames(3);
    EXPECT_DOUBLE_EQ(t.hero().down, 1);
    EXPECT_EQ(t.hero().sprite_index, t.game().spr.player) << "no crawl";
    t.pads().set_axis(0, pad_axislv, 0);
    t.key_down("Right");
    t.frames(119);  // x 795, the vine 2 px to the left of the hero's box
    t.key_up("Right");
    t.frames(1);
    t.pads().set_axis(0, pad_axislv, -0.7);
    std::vector<double> ys = t.trace_y(4);
    EXPECT_DOUBLE_EQ(ys[0], kGround) << "it takes hold without a jump";
    for (int i = 1; i < 4; ++i) EXPECT_NEAR(ys[i - 1] - ys[i], 4.395, 1e-9) << i;
    EXPECT_EQ(t.hero().sprite_index, t.game().spr.player_climb);
}

// Paused in mouse mode the menu cursor appears; a key that switches to cursor mode takes it
// away in the next paused frame.
TEST(ReviewPause, AMousePauseShowsTheCursorUntilAKeySwitchesToCursorMode) {
    HeroGame t("hero_field");
    t.click(10, 300);  // a click switches to mouse mode
    t.frames(2);
    ASSERT_DOUBLE_EQ(t.g().mouse_mode, 0);
    t.tap("P");
    t.frames(2);
    ASSERT_DOUBLE_EQ(t.g().paused, 1);
    EXPECT_TRUE(t.eng().exists(mouse));
    t.tap("Left");
    EXPECT_DOUBLE_EQ(t.g().mouse_mode, 1);
    t.frames(1);
    EXPECT_FALSE(t.eng().exists(mouse));
    EXPECT_DOUBLE_EQ(t.g().paused, 1);
}

// In a finished level the delivered bananas are back at alpha 0.5 and can be delivered again:
// the bug counts them, its reward food is translucent, the hero's holding flag is cleared by
// every delivery, and nothing reaches the save.
TEST(ReviewItems, AFinishedLevelTakesDeliveriesAgainWithoutWriting) {
    // hero_bugs: 1 food and 2 bugs make a total of 3; bananas 7 to 10 were delivered.
    HeroGame t("hero_bugs", 2, "", {},
               "[Savefile]\nTotalLeaves=3\nbanana7=1\nbanana8=1\nbanana9=1\nbanana10=1\n");
    ASSERT_DOUBLE_EQ(t.g().level_already_finished, 1);
    auto* bug = static_cast<Character*>(t.all(character)[0]);
    EXPECT_DOUBLE_EQ(bug->collected, 4);
    std::vector<Instance*> bananas = t.all(banana);
    ASSERT_EQ(bananas.size(), 5u);
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(bananas[static_cast<std::size_t>(i)]->image_alpha, 0.5);
    t.frames(1);  // the checkpoint near the hero is marked and saved, as in any level
    std::string saved = t.read_save(2);
    t.hero().holding = 1;  // as if the hero carried something else
    t.frames(119);
    EXPECT_TRUE(t.all(banana).empty()) << "all five fell onto the bug";
    EXPECT_DOUBLE_EQ(bug->collected, 10) << "6 at the reward, then four more";
    EXPECT_DOUBLE_EQ(t.hero().holding, 0);
    std::vector<Instance*> food = t.all(qm::food);
    ASSERT_EQ(food.size(), 2u);
    EXPECT_DOUBLE_EQ(static_cast<Food*>(food[1])->leaf_id, 1000);
    EXPECT_DOUBLE_EQ(food[1]->image_alpha, 0.5);
    EXPECT_EQ(t.read_save(2), saved);
}

// An item that overlaps a passing dandelion seed stops accelerating and hangs until the seed
// has moved on; then it falls and lands flush.
TEST(ReviewItems, AnItemOnADandelionSeedHangsUntilTheSeedMovesOn) {
    HeroGame t("hero_seed");
    Instance* seed = t.eng().first(dandelion_seed);
    ASSERT_NE(seed, nullptr);
    Instance* rock = t.eng().create(qm::rock, seed->x, seed->y - 20);
    double start = rock->y;
    int hung = 0;
    while (hung < 100 && t.eng().place_meeting(*rock, rock->x, rock->y, dandelion_seed)) {
        t.frames(1);
        if (t.eng().place_meeting(*rock, rock->x, rock->y, dandelion_seed)) {
            EXPECT_DOUBLE_EQ(rock->y, start) << "hanging";
            EXPECT_DOUBLE_EQ(rock->gravity, 0);
        }
        ++hung;
    }
    ASSERT_GT(hung, 5);
    ASSERT_LT(hung, 100) << "the seed moves on";
    t.frames(60);
    EXPECT_GT(rock->y, start + 100) << "then it falls";
    EXPECT_DOUBLE_EQ(rock->vspeed, 0) << "and rests on the floor";
}

}  // namespace
}  // namespace qm
