/*
 * Checks the touch keys, screen rectangles known by an id that answer whether a finger holds them,
 * has just pressed them or has just left them. One test calls the key functions on a bare Globals;
 * the others go through Fingers, which feeds finger events to the engine's input and then runs the
 * tick. A finger event shows in the answers from the next tick on, so a test moves its fingers,
 * calls frame() and then reads state(). The hero's own keys also need a hero and input_mode 2
 * before enable_touch_buttons() adds them.
 */
#include "input/touch_keys.hpp"

#include <gtest/gtest.h>

#include "input/actions.hpp"
#include "input_fixture.hpp"

namespace qm {
namespace {

// A game whose fingers the test moves; frame() advances the keys and ends the input frame the
// way the hero's frame update and the engine do.
struct Fingers {
    test::TestGame t{test::input_options(Os::android, true)};
    Globals& g() { return t.g(); }
    void down(int f, double x, double y) {
        t.eng().input.pointer_move(f, x, y);
        t.eng().input.pointer_button(f, true);
    }
    void move(int f, double x, double y) { t.eng().input.pointer_move(f, x, y); }
    void up(int f) { t.eng().input.pointer_button(f, false); }
    void frame() {
        // The tick comes before end_frame() so that it sees the presses and releases gathered
        // since the last frame ended.
        touch_key_tick(t.game());
        t.eng().input.end_frame();
    }
    // held, pressed, released of key id as "hpr" with '-' for false.
    std::string state(int id) {
        // The three letters are independent: with two fingers on one key a frame can read "h-r".
        std::string s = "---";
        if (touch_key_check(g(), id)) s[0] = 'h';
        if (touch_key_check_pressed(g(), id)) s[1] = 'p';
        if (touch_key_check_released(g(), id)) s[2] = 'r';
        return s;
    }
};

TEST(TouchKeys, AddStoresTheKeyAndRaisesTheLastId) {
    Globals g;
    // The id comes back as given, even for the ids refused below, so the return value does not
    // tell whether a key was stored.
    EXPECT_EQ(touch_key_add(g, 10, 20, 30, 40, 3), 3);
    EXPECT_EQ(g.touch_key_last, 3);
    EXPECT_EQ(touch_key_add(g, 0, 0, 5, 5, 1), 1);
    EXPECT_EQ(g.touch_key_last, 3) << "a lower id does not lower the last id";
    // All four edges belong to the key; just outside does not.
    struct Case {
        double x, y;
        bool hit;
    } cases[] = {{10, 20, true},    {40, 60, true},    {25, 40, true},   {9.9, 30, false},
                 {40.1, 30, false}, {25, 19.9, false}, {25, 60.1, false}};
    // The key spans x from 10 to 10 + 30 = 40 and y from 20 to 20 + 40 = 60, so (40, 60) is its
    // far corner and 40.1 is past it.
    for (const Case& c : cases)
        EXPECT_EQ(touch_key_hit(g, 3, c.x, c.y), c.hit) << c.x << "," << c.y;
    touch_key_delete_all(g);
    EXPECT_FALSE(touch_key_hit(g, 3, 25, 40));
    EXPECT_EQ(g.touch_key_last, 3) << "removing keys keeps the last id";
    // Ids outside the table are ignored, not stored.
    EXPECT_EQ(touch_key_add(g, 0, 0, 1, 1, -1), -1);
    // kTouchKeys is the first id past the end of the table.
    EXPECT_EQ(touch_key_add(g, 0, 0, 1, 1, kTouchKeys), kTouchKeys);
    EXPECT_EQ(g.touch_key_last, 3);
    EXPECT_FALSE(touch_key_check(g, -1));
    EXPECT_FALSE(touch_key_hit(g, kTouchKeys, 0, 0));
}

TEST(TouchKeys, AKeyNeverAddedReadsFalse) {
    Fingers f;
    touch_key_add(f.g(), 0, 0, 100, 100, 0);
    f.down(0, 50, 50);
    f.frame();
    EXPECT_EQ(f.state(0), "hp-");
    EXPECT_EQ(f.state(1), "---") << "key 1 was never added";
    EXPECT_EQ(f.state(5), "---") << "beyond the last id";
}

TEST(TouchKeys, AFingerGivesPressedOnceHeldThenReleasedOnce) {
    Fingers f;
    touch_key_add(f.g(), 0, 0, 100, 100, 0);
    // One entry a frame: the finger goes up before the tick of frame 3, so that frame already
    // reads released and no longer held.
    const char* expected[] = {"hp-", "h--", "h--", "--r", "---"};
    f.down(0, 50, 50);
    for (int frame = 0; frame < 5; ++frame) {
        if (frame == 3) f.up(0);
        f.frame();
        EXPECT_EQ(f.state(0), expected[frame]) << "frame " << frame;
    }
}

TEST(TouchKeys, ATapWithinOneFrameStillPresses) {
    Fingers f;
    touch_key_add(f.g(), 0, 0, 100, 100, 0);
    f.down(0, 50, 50);
    f.up(0);  // pressed and released before the tick
    f.frame();
    // The key reads held although the finger is already up; the release waits for the next frame,
    // so code that looks once a frame sees both.
    EXPECT_EQ(f.state(0), "hp-");
    f.frame();
    EXPECT_EQ(f.state(0), "--r");
}

TEST(TouchKeys, SlidingFromWalkLeftOntoWalkRight) {
    Fingers f;
    test::HeroTouchFlag hero(f.t.game());
    f.g().input_mode = 2;
    enable_touch_buttons(f.t.game(), 1);
    double y = f.g().height - 100;
    f.down(0, 100, y);
    f.frame();
    EXPECT_EQ(f.state(touch_walk_left), "hp-");
    // Walk left spans x from 24 to 192 and walk right from 192 to 360, so one move from 100 to 250
    // changes keys without lifting the finger.
    f.move(0, 250, y);
    f.frame();
    EXPECT_EQ(f.state(touch_walk_left), "--r");
    EXPECT_EQ(f.state(touch_walk_right), "hp-") << "released and pressed in the same frame";
    // On the shared edge the finger holds both keys, and walk left wins.
    f.move(0, 192, y);
    f.frame();
    EXPECT_TRUE(touch_key_check(f.g(), touch_walk_left));
    EXPECT_TRUE(touch_key_check(f.g(), touch_walk_right));
    EXPECT_TRUE(walk_left_held(f.t.game(), true));
    EXPECT_FALSE(walk_right_held(f.t.game(), true));
}

TEST(TouchKeys, TwoFingersOnOneKey) {
    Fingers f;
    touch_key_add(f.g(), 0, 0, 100, 100, 2);
    f.down(0, 10, 10);
    f.down(1, 90, 90);
    f.frame();
    EXPECT_EQ(f.state(2), "hp-");
    f.up(0);
    f.frame();
    // Each finger's leaving is reported by itself, so released does not mean that the key is no
    // longer held.
    EXPECT_EQ(f.state(2), "h-r") << "held by the second finger, released by the first";
    f.frame();
    EXPECT_EQ(f.state(2), "h--");
    f.up(1);
    f.frame();
    EXPECT_EQ(f.state(2), "--r") << "released again when the second leaves";
}

TEST(TouchKeys, OnlyTheFirstThreeFingersCount) {
    Fingers f;
    touch_key_add(f.g(), 0, 0, 100, 100, 0);
    f.down(2, 50, 50);
    f.frame();
    EXPECT_EQ(f.state(0), "hp-") << "the third finger counts";
    f.up(2);
    // The first frame shows the release of the third finger and the second clears it, so the last
    // check sees the fourth finger alone.
    f.frame();
    f.frame();
    f.down(3, 50, 50);  // a fourth finger
    f.frame();
    EXPECT_EQ(f.state(0), "---");
}

TEST(TouchKeys, TheHerosSevenKeysFollowTheScreen) {
    Fingers f;
    test::HeroTouchFlag hero(f.t.game());
    Globals& g = f.g();
    // The size is set before the keys are enabled, because their rectangles are worked out from
    // it.
    g.width = 1000;
    g.height = 600;
    g.input_mode = 2;
    enable_touch_buttons(f.t.game(), 1);
    EXPECT_EQ(hero.value, 1);
    EXPECT_EQ(g.touch_key_last, 6);
    struct Rect {
        double x, y, w, h;
    } want[] = {{24, 368, 168, 208},  {192, 368, 168, 208}, {808, 408, 168, 168},
                {640, 408, 168, 168}, {800, 240, 176, 168}, {32, 40, 160, 216},
                {808, 40, 160, 216}};
    // Both lower rows end 24 px above the bottom: 368 + 208 = 408 + 168 = 576 on a screen 600
    // high. The rightmost key ends 24 px from the side, at 808 + 168 = 976.
    for (int id = 0; id < 7; ++id) {
        auto i = static_cast<std::size_t>(id);
        EXPECT_EQ(g.touch_key_x[i], want[i].x) << id;
        EXPECT_EQ(g.touch_key_y[i], want[i].y) << id;
        EXPECT_EQ(g.touch_key_w[i], want[i].w) << id;
        EXPECT_EQ(g.touch_key_h[i], want[i].h) << id;
        EXPECT_TRUE(g.touch_key_exists[i]) << id;
    }
    enable_touch_buttons(f.t.game(), 0);
    EXPECT_EQ(hero.value, 0);
    for (int id = 0; id < 7; ++id)
        EXPECT_FALSE(g.touch_key_exists[static_cast<std::size_t>(id)]) << id;
}

TEST(TouchKeys, EnableAddsOnlyInTouchModeForAHero) {
    Fingers f;
    Globals& g = f.g();
    g.input_mode = 2;
    enable_touch_buttons(f.t.game(), 1);
    EXPECT_EQ(g.touch_key_last, -1) << "no hero, no keys";
    test::HeroTouchFlag hero(f.t.game());
    g.input_mode = 0;
    enable_touch_buttons(f.t.game(), 1);
    EXPECT_EQ(hero.value, 0);
    EXPECT_EQ(g.touch_key_last, -1) << "keyboard mode adds nothing";
}

TEST(TouchKeys, ReaddingWhileAFingerHoldsGivesAFreshPress) {
    Fingers f;
    test::HeroTouchFlag hero(f.t.game());
    f.g().input_mode = 2;
    enable_touch_buttons(f.t.game(), 1);
    f.down(0, 40, 60);  // the pause key
    f.frame();
    // A second frame takes the key past its pressed frame, so a later "p" can come only from
    // adding it again.
    f.frame();
    EXPECT_EQ(f.state(touch_pause), "h--");
    enable_touch_buttons(f.t.game(), 0);  // the screen size was recomputed
    enable_touch_buttons(f.t.game(), 1);
    // Removing the key dropped its state, and the finger still on it counts only at the next tick,
    // as a new press.
    EXPECT_EQ(f.state(touch_pause), "---");
    f.frame();
    EXPECT_EQ(f.state(touch_pause), "hp-");
}

TEST(TouchKeys, LeavingTouchModeKeepsTheKeysAnswering) {
    Fingers f;
    test::HeroTouchFlag hero(f.t.game());
    f.g().input_mode = 2;
    enable_touch_buttons(f.t.game(), 1);
    f.g().input_mode = 0;
    // Outside touch mode this call adds no keys but does not remove the present ones either; only
    // the call with 0 does that.
    enable_touch_buttons(f.t.game(), 1);  // every unpaused frame of the hero
    EXPECT_EQ(hero.value, 1);
    f.down(0, f.g().width - 280, f.g().height - 100);  // jump
    f.frame();
    EXPECT_TRUE(jump_held(f.t.game(), true));
    enable_touch_buttons(f.t.game(), 0);  // the next pause
    f.frame();
    EXPECT_FALSE(jump_held(f.t.game(), true));
}

}  // namespace
}  // namespace qm
