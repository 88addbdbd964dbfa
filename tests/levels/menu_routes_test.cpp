// Each menu background is a bonus level that can be finished: started as the "Bonus Level N"
// buttons start it, an autopilot plays it through the real input by the route committed in
// routes/<room>.route and eats every piece of food, the friendly bugs' rewards included.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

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

// Plays the bonus level behind `b.room` by its route; on failure leaves a screenshot in
// out/levels/. QUILLMOOR_ROUTE_SHOTS=DIR also leaves one every 300 frames.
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
    test::Autopilot pilot(t);
    std::ofstream log;
    if (const char* dir = std::getenv("QUILLMOOR_ROUTE_TRACE")) {
        log.open(std::string(dir) + "/" + b.room + ".trace");
        pilot.trace = &log;
    }
    if (const char* dir = std::getenv("QUILLMOOR_ROUTE_SHOTS")) {
        pilot.shot_dir = std::string(dir) + "/" + b.room;
        std::filesystem::create_directories(pilot.shot_dir);
        pilot.shot_every = 300;
    }
    std::string route = std::string(QUILLMOOR_TEST_DIR) + "/levels/routes/" + b.room + ".route";
    std::string failure = pilot.run(test::load_route(route));
    if (!failure.empty()) {
        std::string dir = std::string(QUILLMOOR_TEST_DIR) + "/../out/levels";
        std::filesystem::create_directories(dir);
        t.platform.capture_next_frame();
        t.frames(1);
        t.platform.save_capture(dir + "/route_" + b.room + "_failed.png");
    }
    ASSERT_EQ(failure, "") << b.room << " after " << pilot.frames_played() << " frames";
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
