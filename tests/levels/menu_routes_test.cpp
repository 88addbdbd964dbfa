// Each menu background is a bonus level that can be finished: started as the "Bonus Level N"
// buttons start it, an autopilot plays it through the real input by the route committed in
// routes/<room>.route and eats every piece of food, the friendly bugs' rewards included.
#include <gtest/gtest.h>

#include "frame/game.hpp"
#include "frame/kinds.hpp"
#include "levels/autopilot.hpp"
#include "support/test_game.hpp"

namespace qm {
namespace {

struct Bonus {
    const char* room;
    RoomId id;
    int profile;
    int total_food;
};

// Plays the bonus level behind `b.room` by its route in a game that can take screenshots.
void play_bonus(const Bonus& b) {
    HeadlessOptions o;
    o.screenshots = true;
    test::TestGame t(o);
    t.write_save(0, "[General]\nLang=0\n");
    t.start();
    t.g().playing_bonus = 1;
    t.eng().goto_room(b.id);
    t.frames(1);
    ASSERT_EQ(t.room_name(), b.room);
    ASSERT_NE(t.first(player), nullptr) << "the level is played at once";
    ASSERT_EQ(t.g().total_food, b.total_food);
    ASSERT_EQ(test::play_route(t, b.room), "") << b.room;
    EXPECT_EQ(t.g().leaves, b.total_food);
    EXPECT_EQ(t.save_number(b.profile, "Savefile", "TotalLeaves", 0), b.total_food);
    EXPECT_EQ(t.save_number(b.profile, "General", "Unlocked", 0), 1);
    // A bonus level has no ending: the hero is still there, in the same room.
    t.frames(120);
    EXPECT_EQ(t.room_name(), b.room);
    EXPECT_NE(t.first(player), nullptr);
}

TEST(MenuRoutes, BonusLevel1TheGateMeadowBehindTheMainMenu) {
    play_bonus({"main_menu", room_main_menu, 0, 7});
}

TEST(MenuRoutes, BonusLevel2TheMoonlitPondsBehindTheSettings) {
    play_bonus({"settings", room_settings, 5, 11});
}

TEST(MenuRoutes, BonusLevel3TheRainBarrelBehindTheBonusLevelsMenu) {
    play_bonus({"bonus_levels", room_bonus_levels, 6, 25});
}

TEST(MenuRoutes, BonusLevel4TheMushroomWoodBehindTheCredits) {
    play_bonus({"credits", room_credits, 8, 14});
}

TEST(MenuRoutes, BonusLevel5TheWindyHillBehindTheStats) {
    play_bonus({"stats", room_stats, 9, 9});
}

}  // namespace
}  // namespace qm
