// The tutorial played from the menus to its last food: back to the main menu, or on into the
// save file the player was about to start. The hero follows the level's own route.
#include <gtest/gtest.h>

#include "frame/global_controller.hpp"
#include "levels/autopilot.hpp"
#include "menus/menu_test.hpp"

namespace qm {
namespace {

using test::MenuGame;

// Plays the tutorial by its route up to the last food, which the hero then walks into until
// the room changes (the route itself ends in the main menu). Returns the autopilot's failure.
std::string play_tutorial(MenuGame& t) {
    auto moves = test::load_route(test::route_file("tutorial"));
    if (moves.empty()) return "the tutorial has no route";
    const test::RouteMove last = moves.back();
    moves.pop_back();
    if (last.verb != "hold" || last.args.empty() || last.args[0] != "Right")
        return "the route no longer ends walking right into the last food";
    test::Autopilot pilot(t);
    std::string failure = pilot.run(moves);
    if (!failure.empty()) return failure;
    t.key_down("Right");
    int frames = 0;
    while (t.eng().room() == room_tutorial && frames++ < 600) t.frames(1);
    t.key_up("Right");
    return t.eng().room() == room_tutorial ? "the last food was not reached" : "";
}

TEST(TutorialFlow, FromItsButtonToTheLastFoodAndBackToTheMainMenu) {
    MenuGame t;
    t.open(room_main_menu);
    t.frames(1);  // the buttons take their places
    t.click_button("Tutorial");
    ASSERT_EQ(t.room_name(), "tutorial");
    EXPECT_EQ(t.g().profile, 7);
    EXPECT_EQ(the_controller(t.game())->tutorial_played, 1);
    EXPECT_EQ(the_controller(t.game())->save_file_to_start, -1);
    ASSERT_EQ(play_tutorial(t), "");
    EXPECT_EQ(t.room_name(), "main_menu");
    EXPECT_EQ(t.save_number(7, "Savefile", "TutorialComplete", 0), 1);
    // Played once in this run: a new save file no longer asks.
    t.frames(1);
    t.click_button("Save File 3");
    EXPECT_EQ(t.dialog(), nullptr);
    EXPECT_EQ(t.room_name(), "game");
    EXPECT_EQ(t.g().profile, 3);
}

TEST(TutorialFlow, ANewSaveFileAsksPlaysTheTutorialAndThenOpensThatSaveFile) {
    MenuGame t;
    t.open(room_main_menu);
    t.frames(1);
    t.click_button("Save File 2");
    ASSERT_NE(t.dialog(), nullptr) << "a save file that does not exist asks for the tutorial";
    t.frames(1);  // the dialog shows its buttons
    t.click_button("Yes");
    ASSERT_EQ(t.room_name(), "tutorial");
    EXPECT_EQ(t.g().profile, 7);
    EXPECT_EQ(the_controller(t.game())->save_file_to_start, 2);
    ASSERT_EQ(play_tutorial(t), "");
    EXPECT_EQ(t.room_name(), "game");
    EXPECT_EQ(t.g().profile, 2);
    EXPECT_EQ(the_controller(t.game())->save_file_to_start, -1) << "the garden's set-up clears it";
    EXPECT_EQ(t.save_number(7, "Savefile", "TutorialComplete", 0), 1);
}

}  // namespace
}  // namespace qm
