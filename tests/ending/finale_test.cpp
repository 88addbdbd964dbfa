// A whole ending from play: the last piece of food of a save file, the cocoon, the butterfly
// and the credits.
#include <gtest/gtest.h>

#include "audio/sounds.hpp"
#include "ending/ending_game.hpp"
#include "menus/button.hpp"
#include "platform/headless/recording_audio.hpp"

namespace qm {
namespace {

using test::EndingGame;

// Finds a button by the label it shows, so the text has to be in the language of the save file.
// Returns null when no button has it.
Button* button(EndingGame& t, const std::string& label) {
    for (Instance* i : t.eng().list(qm::button)) {
        auto* b = static_cast<Button*>(i);
        if (b->button_text == label) return b;
    }
    return nullptr;
}

TEST(Finale, TheLastFoodOfASaveFilePlaysTheWholeEndingIntoTheCredits) {
    EndingGame t(test::ending_options(Os::android));
    t.enter("ending_finale", "game", 2);
    ASSERT_EQ(t.room_name(), "game");
    EXPECT_EQ(t.save_number(0, "General", "FinishedOnce", 0), 0);
    t.key_down("Right");
    int walked = 0;
    // The limit keeps the test from running on if the hero misses the food; the ASSERT after the
    // key is released then reports it.
    while (t.g().leaves < 1 && walked < 60) {
        t.frames(1);
        ++walked;
    }
    t.key_up("Right");
    ASSERT_EQ(t.g().leaves, 1) << "the hero ate the food";
    int to_cocoon = t.run_until_room(room_animation_1, 200);
    // The ending waits 90 frames after the last food is eaten, counted from the frame in which
    // `leaves` became 1.
    EXPECT_EQ(to_cocoon, 90);
    EXPECT_EQ(t.save_number(0, "General", "FinishedOnce", 0), 1);
    EXPECT_EQ(t.host().screen_on, 1);
    // The count starts in the cocoon's room, so this is the 200 frames that room lasts.
    EXPECT_EQ(t.run_until_room(room_animation_2, 300), 200);
    int flight = t.run_until_room(room_credits, 600);
    EXPECT_GT(flight, 100);
    EXPECT_EQ(t.room_name(), "credits");
    EXPECT_EQ(t.host().screen_on, 0);
    // The test entered with profile 2, so the food is recorded in save file 2, while FinishedOnce
    // belongs to file 0.
    EXPECT_EQ(t.save_number(2, "Savefile", "TotalLeaves", 0), 1);
    // The bonus-levels menu now offers the ending.
    t.eng().goto_room(room_bonus_levels);
    t.frames(2);
    EXPECT_NE(button(t, "Ending"), nullptr);
}

// The pause falls between eating the food and the end of the 90-frame wait. The ending's rooms
// must then clear both the pause flag and the pause of the music.
TEST(Finale, AnEndingReachedDuringAPauseStartsUnpausedWithItsMusic) {
    EndingGame t;
    t.enter("ending_finale", "game", 2);
    t.key_down("Right");
    for (int walked = 0; t.g().leaves < 1 && walked < 60; ++walked) t.frames(1);
    t.key_up("Right");
    ASSERT_EQ(t.g().leaves, 1);
    // The music has to be playing before P is pressed, so that the pause has something to hold;
    // its paused state is checked below.
    start_ambience(t.game(), snd_music);  // as the main menu leaves it playing
    t.key_down("P");
    t.frames(1);
    t.key_up("P");
    t.frames(2);
    ASSERT_EQ(t.g().paused, 1) << "paused before the ending timer runs out";
    RecordingAudio& a = t.audio();
    EXPECT_EQ(a.state(snd_music).paused, 1);
    ASSERT_GE(t.run_until_room(room_animation_1, 100), 0)
        << "the ending timer runs on while paused";
    // The sequence plays on into the credits; their Back button leads to the main menu.
    for (RoomId room : {room_animation_1, room_animation_2, room_credits, room_main_menu}) {
        const std::string& name = t.eng().room_name(room);
        // Only the main menu is entered by a direct jump, in place of the Back button. The other
        // rooms have to follow one another by themselves, and the first is already open, so its
        // wait returns 0.
        if (room == room_main_menu) t.eng().goto_room(room);
        ASSERT_GE(t.run_until_room(room, 600), 0) << name;
        // One more frame lets the room run before its pause flag and music are read.
        t.frames(1);
        EXPECT_EQ(t.g().paused, 0) << name;
        SoundState music = a.state(snd_music);
        EXPECT_EQ(music.playing, 1) << name;
        EXPECT_EQ(music.paused, 0) << name;
    }
}

// With FinishedOnce already stored the menu offers the button without any food being eaten. The
// replay must leave that mark at 1.
TEST(Finale, TheEndingButtonPlaysTheSequenceAgain) {
    EndingGame t;
    t.write_save(0, "[General]\nLang=0\nFinishedOnce=1\nTessbrook.Quillmoor=1\n");
    t.start_in(room_bonus_levels);
    t.frames(2);
    Button* b = button(t, "Ending");
    ASSERT_NE(b, nullptr);
    t.click(b->centre_x(), b->pos_y);
    EXPECT_GE(t.run_until_room(room_animation_1, 5), 0);
    EXPECT_EQ(t.save_number(0, "General", "FinishedOnce", 0), 1);
    // The limit is just above the 200 frames of the cocoon's room, so a replay that runs
    // noticeably longer fails.
    EXPECT_GE(t.run_until_room(room_animation_2, 210), 0);
    EXPECT_GE(t.run_until_room(room_credits, 600), 0);
}

}  // namespace
}  // namespace qm
