// The pause: every request, the paused frame, and leaving the level from the pause screen.
#include "gameplay/pause.hpp"

#include <gtest/gtest.h>

#include "engine/input.hpp"
#include "hero/hero_game.hpp"
#include "platform/headless/recording_audio.hpp"

namespace qm {
namespace {

using test::HeroGame;

// A key pause takes effect one frame after the frame that sees the release, so each tap is
// followed by two single frames: the old value is checked after the first and the new one after
// the second.
TEST(HeroPause, ReleasingPPausesOneFrameLaterAndAgainResumes) {
    HeroGame t("hero_field");
    t.frames(3);
    t.tap("P");
    t.frames(1);  // the release: the toggle is set for the next frame
    EXPECT_DOUBLE_EQ(t.g().paused, 0);
    t.frames(1);
    EXPECT_DOUBLE_EQ(t.g().paused, 1);
    EXPECT_FALSE(t.hero().visible);
    EXPECT_DOUBLE_EQ(t.eng().first(checkpoint)->image_speed, 0);
    EXPECT_EQ(t.audio().count_calls("pause music"), 1);
    // Right is pressed and let go entirely within the pause, so an unchanged x proves the freeze,
    // and no held key can move the hero after the resume.
    double x = t.hero().x;
    t.key_down("Right");
    t.frames(5);
    t.key_up("Right");
    EXPECT_DOUBLE_EQ(t.hero().x, x) << "frozen";
    t.tap("P");
    t.frames(1);
    EXPECT_DOUBLE_EQ(t.g().paused, 1);
    t.frames(1);
    EXPECT_DOUBLE_EQ(t.g().paused, 0);
    EXPECT_TRUE(t.hero().visible);
    EXPECT_DOUBLE_EQ(t.eng().first(checkpoint)->image_speed, 1);
    EXPECT_EQ(t.audio().count_calls("resume music"), 1);
}

TEST(HeroPause, ButtonAJumpsWhileRunningAndResumesWhilePaused) {
    HeroGame t("hero_field");
    t.plug_pad();
    ASSERT_EQ(t.g().gp, 0) << "the pad is active";
    t.frames(20);
    t.pads().set_button(0, pad_face1, 1);
    t.frames(1);
    EXPECT_LT(t.hero().vspeed, 0) << "a jump";
    t.pads().set_button(0, pad_face1, 0);
    // Three frames outlast the two a pause needs after a release, so a pause wrongly started by
    // this button would show here.
    t.frames(3);
    EXPECT_DOUBLE_EQ(t.g().paused, 0) << "no pause";
    t.pads().set_button(0, pad_start, 1);
    t.frames(1);
    t.pads().set_button(0, pad_start, 0);
    t.frames(2);
    // This has to be an ASSERT: if the pause had never begun, the final check for 0 would pass
    // without any resume.
    ASSERT_DOUBLE_EQ(t.g().paused, 1);
    t.pads().set_button(0, pad_face1, 1);
    t.frames(1);
    t.pads().set_button(0, pad_face1, 0);
    t.frames(2);
    EXPECT_DOUBLE_EQ(t.g().paused, 0) << "button_a resumes";
}

TEST(HeroPause, AClickInTheResumeAreaResumesInTheSameFrameButNotOnItsBorder) {
    HeroGame t("hero_field");
    pause_game(t.game());
    double w = t.g().width, h = t.g().height;
    // The area's left edge is at w / 2 + 64 and the edge itself does not count. The second click,
    // 36 px further right at the same height, is inside.
    t.click(w / 2 + 64, h / 2 + 150);  // on the left border
    t.frames(1);
    EXPECT_DOUBLE_EQ(t.g().paused, 1);
    t.click(w / 2 + 100, h / 2 + 150);
    t.frames(1);  // the release
    EXPECT_DOUBLE_EQ(t.g().paused, 0);
}

TEST(HeroPause, QuitFromThePauseScreenGoesToTheRightMenuWithTheMusicOn) {
    // The same hero_field map is loaded under each as_room name, and that name alone decides which
    // menu the quit leads to.
    struct Case {
        const char* as_room;
        const char* menu;
    } cases[] = {{"game", "main_menu"},
                 {"tutorial", "main_menu"},
                 {"after_hours", "bonus_levels"},
                 {"settings", "bonus_levels"}};
    for (const Case& c : cases) {
        HeroGame t("hero_field", 2, c.as_room);
        // Set to 1 beforehand so that the 0 expected after the quit shows that leaving clears it.
        t.g().playing_bonus = 1;
        pause_game(t.game());
        t.tap("Q");
        t.frames(2);  // the release sets the quit timer to two frames
        EXPECT_EQ(t.room_name(), c.as_room);
        t.frames(1);
        EXPECT_EQ(t.room_name(), c.menu) << c.as_room;
        EXPECT_DOUBLE_EQ(t.g().playing_bonus, 0);
        EXPECT_GE(t.audio().count_calls("resume music"), 1);
    }
}

TEST(HeroPause, AClickInTheQuitAreaLeavesTooAndNothingCancelsIt) {
    HeroGame t("hero_field", 2, "game");
    pause_game(t.game());
    double w = t.g().width, h = t.g().height;
    t.click(w / 2 - 100, h / 2 + 150);
    t.frames(1);  // the release: quit in two frames
    // Resuming falls between the release and the end of the quit timer. The room still changes
    // three frames after the click, just as it does after Q, so the timer runs on regardless of
    // the pause.
    unpause_game(t.game());
    t.frames(2);
    EXPECT_EQ(t.room_name(), "main_menu");
}

TEST(HeroPause, SuspendPausesAtOnceAndStaysPaused) {
    HeroGame t("hero_field");
    t.frames(2);
    // Unlike a key, a suspend waits for no release: the flag is set and the very next frame is
    // already paused.
    t.window().suspend_pending = true;
    t.frames(1);
    EXPECT_DOUBLE_EQ(t.g().paused, 1);
    t.frames(30);
    EXPECT_DOUBLE_EQ(t.g().paused, 1);
}

TEST(HeroPause, UnpluggingTheAndroidKeyboardPausesOnlyInKeyboardMode) {
    for (double mode : {0.0, 1.0, 2.0}) {
        HeadlessOptions o;
        o.os = Os::android;
        o.keyboard = true;
        HeroGame t("hero_field", 2, "", o);
        t.frames(20);
        t.g().input_mode = mode;
        t.host().keyboard = false;
        t.frames(15);
        // The mode must not have switched by itself when the keyboard went, or the expectation
        // below would be judged against the wrong mode.
        ASSERT_DOUBLE_EQ(t.g().input_mode, mode);
        EXPECT_DOUBLE_EQ(t.g().paused, mode == 0 ? 1 : 0) << mode;
        // The loss is recorded in all three modes, including the two that do not pause.
        EXPECT_DOUBLE_EQ(t.hero().keyboard_was_connected, 0);
    }
}

TEST(HeroPause, TheEndingStillStartsDuringAPause) {
    HeroGame t("hero_feast", 2);
    t.key_down("Right");
    // Walks until leaves reaches 2, with a cap of 40 frames so that a failure cannot loop forever.
    // The pause then falls between that moment and the room change.
    for (int i = 0; i < 40 && t.g().leaves < 2; ++i) t.frames(1);
    t.key_up("Right");
    pause_game(t.game());
    EXPECT_GE(t.run_until_room(room_animation_1, 91), 88);
}

TEST(HeroPause, ResumingWakesHazardsAndItemsEverywhereUntilTheNextRefresh) {
    HeroGame t("hero_garden");
    t.frames(10);
    // The qm:: is needed because the new variable apple already hides the kind of the same name
    // inside its own initializer.
    Instance* apple = t.all(qm::apple).at(0);
    ASSERT_FALSE(apple->active()) << "far away";
    pause_game(t.game());
    t.frames(3);
    unpause_game(t.game());
    // Checked before another frame runs, so it is unpause_game itself that wakes the apple, not a
    // later update.
    EXPECT_TRUE(apple->active());
    t.frames(6);
    EXPECT_FALSE(apple->active()) << "the next refresh narrows the active set again";
}

TEST(HeroPause, ResumeAndQuitInOnePausedFrame) {
    HeroGame t("hero_field", 2, "game");
    t.plug_pad();
    ASSERT_EQ(t.g().gp, 0) << "the pad is active";
    pause_game(t.game());
    t.frames(1);
    // One button resumes and the other quits. Both are released in the same frame, and the resume,
    // which comes due first, does not cancel the quit.
    t.pads().set_button(0, pad_face1, 1);
    t.pads().set_button(0, pad_face4, 1);
    t.frames(1);
    t.pads().set_button(0, pad_face1, 0);
    t.pads().set_button(0, pad_face4, 0);
    t.frames(1);  // both released
    EXPECT_DOUBLE_EQ(t.g().paused, 1);
    t.frames(1);
    EXPECT_DOUBLE_EQ(t.g().paused, 0) << "resumed one frame later";
    EXPECT_EQ(t.room_name(), "game");
    t.frames(1);
    EXPECT_EQ(t.room_name(), "main_menu") << "and the room changes one frame after that";
}

}  // namespace
}  // namespace qm
