// A whole ending from play: the last piece of food of a save file, the cocoon, the butterfly
// and the credits.
#include <gtest/gtest.h>

#include "ending/ending_game.hpp"

namespace qm {
namespace {

using test::EndingGame;

TEST(Finale, TheLastFoodOfASaveFilePlaysTheWholeEndingIntoTheCredits) {
    EndingGame t(test::ending_options(Os::android));
    t.enter("ending_finale", "game", 2);
    ASSERT_EQ(t.room_name(), "game");
    EXPECT_EQ(t.save_number(0, "General", "FinishedOnce", 0), 0);
    t.key_down("Right");
    int walked = 0;
    while (t.g().leaves < 1 && walked < 60) {
        t.frames(1);
        ++walked;
    }
    t.key_up("Right");
    ASSERT_EQ(t.g().leaves, 1) << "the hero ate the food";
    int to_cocoon = t.run_until_room(room_animation_1, 200);
    EXPECT_EQ(to_cocoon, 90);
    EXPECT_EQ(t.save_number(0, "General", "FinishedOnce", 0), 1);
    EXPECT_EQ(t.host().screen_on, 1);
    EXPECT_EQ(t.run_until_room(room_animation_2, 300), 200);
    int flight = t.run_until_room(room_credits, 600);
    EXPECT_GT(flight, 100);
    EXPECT_EQ(t.room_name(), "credits");
    EXPECT_EQ(t.host().screen_on, 0);
    EXPECT_EQ(t.save_number(2, "Savefile", "TotalLeaves", 0), 1);
}

}  // namespace
}  // namespace qm
