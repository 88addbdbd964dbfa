// Each played room is finishable: an autopilot plays it from its start through the real
// input, following the route committed beside this test, and eats every piece of food.
#include <gtest/gtest.h>

#include "frame/game.hpp"
#include "levels/autopilot.hpp"
#include "support/test_game.hpp"

namespace qm {
namespace {

// Plays `room` with `profile` by its route in a game that can take screenshots.
void play(const std::string& room, RoomId id, int profile, test::TestGame& t) {
    t.write_save(0, "[General]\nLang=0\n");
    t.start();
    t.g().profile = profile;
    t.eng().goto_room(id);
    t.frames(1);
    ASSERT_EQ(t.room_name(), room);
    ASSERT_EQ(test::play_route(t, room), "") << room;
}

test::TestGame make_game() {
    HeadlessOptions o;
    o.screenshots = true;
    return test::TestGame(o);
}

TEST(LevelRoutes, TheTutorialIsFinishedAndLeadsBackToTheMenu) {
    auto t = make_game();
    play("tutorial", room_tutorial, 7, t);
    EXPECT_EQ(t.room_name(), "main_menu");
    EXPECT_EQ(t.save_number(7, "Savefile", "TutorialComplete", 0), 1);
}

TEST(LevelRoutes, TheGardenIsFinishedAndTheEndingPlays) {
    auto t = make_game();
    play("game", room_game, 1, t);
    EXPECT_EQ(t.room_name(), "animation_1");
    EXPECT_EQ(t.save_number(1, "Savefile", "TotalLeaves", 0), 72);
}

TEST(LevelRoutes, AfterHoursIsFinishedInTheRain) {
    auto t = make_game();
    play("after_hours", room_after_hours, 10, t);
    EXPECT_EQ(t.g().leaves, 80);
    EXPECT_EQ(t.save_number(10, "Savefile", "TotalLeaves", 0), 80);
}

}  // namespace
}  // namespace qm
