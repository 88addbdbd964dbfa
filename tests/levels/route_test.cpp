// Each played room is finishable: an autopilot plays it from its start through the real
// input, following the route committed beside this test, and eats every piece of food.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "frame/game.hpp"
#include "levels/autopilot.hpp"
#include "support/test_game.hpp"

namespace qm {
namespace {

std::string route_path(const std::string& room) {
    return std::string(QUILLMOOR_TEST_DIR) + "/levels/routes/" + room + ".route";
}

// Plays `room` with `profile` by its route; on failure leaves a screenshot in out/levels/.
void play(const std::string& room, RoomId id, int profile, test::TestGame& t) {
    t.start();
    t.g().profile = profile;
    t.eng().goto_room(id);
    t.frames(1);
    ASSERT_EQ(t.room_name(), room);
    test::Autopilot pilot(t);
    std::ofstream log;
    if (const char* dir = std::getenv("QUILLMOOR_ROUTE_TRACE")) {
        log.open(std::string(dir) + "/" + room + ".trace");
        pilot.trace = &log;
        if (const char* k = std::getenv("QUILLMOOR_ROUTE_TRACE_KIND")) pilot.trace_kind = t.eng().kinds.by_name(k);
    }
    if (const char* dir = std::getenv("QUILLMOOR_ROUTE_SHOTS")) {
        pilot.shot_dir = std::string(dir) + "/" + room;
        std::filesystem::create_directories(pilot.shot_dir);
        pilot.shot_every = 300;
    }
    std::string failure = pilot.run(test::load_route(route_path(room)));
    if (!failure.empty()) {
        std::string dir = std::string(QUILLMOOR_TEST_DIR) + "/../out/levels";
        std::filesystem::create_directories(dir);
        t.platform.capture_next_frame();
        t.frames(1);
        t.platform.save_capture(dir + "/route_" + room + "_failed.png");
    }
    ASSERT_EQ(failure, "") << room << " after " << pilot.frames_played() << " frames";
}

test::TestGame make_game() {
    HeadlessOptions o;
    o.screenshots = true;
    return test::TestGame(o);
}

TEST(LevelRoutes, TheTutorialIsFinishedAndLeadsBackToTheMenu) {
    auto t = make_game();
    t.write_save(0, "[General]\nLang=0\n");
    play("tutorial", room_tutorial, 7, t);
    EXPECT_EQ(t.room_name(), "main_menu");
    EXPECT_EQ(t.save_number(7, "Savefile", "TutorialComplete", 0), 1);
}

TEST(LevelRoutes, TheGardenIsFinishedAndTheEndingPlays) {
    auto t = make_game();
    t.write_save(0, "[General]\nLang=0\n");
    play("game", room_game, 1, t);
    EXPECT_EQ(t.room_name(), "animation_1");
    EXPECT_EQ(t.save_number(1, "Savefile", "TotalLeaves", 0), 72);
}

TEST(LevelRoutes, AfterHoursIsFinishedInTheRain) {
    auto t = make_game();
    t.write_save(0, "[General]\nLang=0\n");
    play("after_hours", room_after_hours, 10, t);
    EXPECT_EQ(t.g().leaves, 80);
    EXPECT_EQ(t.save_number(10, "Savefile", "TotalLeaves", 0), 80);
}

}  // namespace
}  // namespace qm
