/*
 * Starts headless games with a chosen system, devices and save section, feeds them simulated
 * input, and checks which input mode (0 keyboard, 1 gamepad, 2 touch) and mouse mode come out. The
 * save section is written before the game starts, then the tests change host or device state,
 * advance frames where needed, and read the live globals beside the keys in save file 0. The two
 * are compared separately because a live mode can differ from the stored one.
 */
#include "input/input_modes.hpp"

#include <gtest/gtest.h>

#include "input/input_mode.hpp"
#include "input/touch_keys.hpp"
#include "input_fixture.hpp"

namespace qm {
namespace {

// -99 is the fallback for a key that is absent or not a number, so a result of -99 means nothing
// usable is stored.
double stored(test::TestGame& t, const char* key) {
    return t.save_number(0, "General", key, -99);
}

// Replaces a stored value behind the game's back: if the game writes the key again, the
// marker is gone.
void mark(test::TestGame& t, const std::string& settings) {
    // Callers mark with 5, which is no mode these tests expect from the game, so reading 5 later
    // means no write came in between.
    t.write_save(0, "[General]\nLang=0\n" + settings);
}

// A stored mode is rounded, then kept only if its device is there: 1 needs gamepads, 2 needs a
// touch screen. Otherwise the game falls back to 2 with a touch screen and 0 without. For example,
// a stored 1 on iOS with no gamepads starts in 2, and 0.6 on Linux rounds to 1. An unusable mouse
// mode becomes -1.
TEST(InputModes, StartingModes) {
    struct Case {
        const char* what;
        Os os;
        bool touch, pads;
        const char* stored;
        double input_mode, mouse_mode;
        double file_after;  // "InputMode" in the file after start-up (-99: none)
    } cases[] = {
        {"fresh desktop", Os::linux, false, true, "", 0, -1, -99},
        {"fresh phone", Os::android, true, true, "", 2, -1, -99},
        {"fresh tablet", Os::ios, true, true, "", 2, -1, -99},
        {"touch stored, no touch screen", Os::windows, false, true, "InputMode=2\n", 0, -1, 2},
        {"gamepad stored", Os::windows, false, true, "InputMode=1\nMouseMode=1\n", 1, 1, 1},
        {"gamepad stored, no gamepads", Os::linux, false, false, "InputMode=1\n", 0, -1, 1},
        {"gamepad stored, no gamepads, touch", Os::ios, true, false, "InputMode=1\n", 2, -1, 1},
        {"gamepad stored, touch", Os::android, true, true, "InputMode=1\nMouseMode=0\n", 1, 0, 1},
        {"keyboard stored, touch", Os::android, true, true, "InputMode=0\n", 0, -1, 0},
        {"out of range", Os::linux, false, true, "InputMode=7\nMouseMode=-4\n", 0, -1, 7},
        {"fractions round", Os::linux, false, true, "InputMode=0.6\nMouseMode=0.7\n", 1, 1, 0.6},
        {"garbage", Os::linux, false, true, "InputMode=abc\nMouseMode=\n", 0, -1, -99},
    };
    for (const Case& c : cases) {
        test::TestGame t(test::input_options(c.os, c.touch, c.pads));
        test::start_with(t, c.stored);
        EXPECT_EQ(t.g().input_mode, c.input_mode) << c.what;
        EXPECT_EQ(t.g().mouse_mode, c.mouse_mode) << c.what;
        EXPECT_EQ(t.g().has_kb, 0) << c.what;
        EXPECT_EQ(t.g().gp_type, 0) << c.what;
        // Correcting a value at start-up must leave the file as it was: 7 stays 7 although the
        // game runs in mode 0, and 0.6 stays 0.6 although it runs in mode 1.
        EXPECT_EQ(stored(t, "InputMode"), c.file_after) << c.what << ": creation writes nothing";
    }
}

TEST(InputModes, OneTrackerKeptAcrossRooms) {
    test::TestGame t(test::input_options());
    test::start_with(t);
    InputModeTracker* tracker = the_tracker(t.game());
    ASSERT_NE(tracker, nullptr);
    EXPECT_TRUE(tracker->persistent);
    t.eng().goto_room(room_main_menu);
    t.frames(1);
    EXPECT_EQ(t.room_name(), "main_menu");
    // Comparing pointers proves that the same instance survived the room change, not that a new
    // one took its place.
    EXPECT_EQ(the_tracker(t.game()), tracker);
    EXPECT_EQ(t.eng().count(input_mode), 1);
    t.eng().create(input_mode, 0, 0);  // a second one placed by mistake goes at once
    // No frame runs between the create call and this count, so the extra instance must be gone by
    // the time create returns.
    EXPECT_EQ(t.eng().count(input_mode), 1);
}

TEST(InputModes, APadButtonMakesThePadActive) {
    test::TestGame t(test::input_options());
    test::start_with(t);
    t.frames(5);
    t.pads().connect(0, "Xbox 360 Controller", 11, 8);
    t.frames(5);
    // Connecting is not enough to select a pad: gp stays -1 until one of its buttons is pressed.
    EXPECT_EQ(t.g().gp, -1);
    EXPECT_EQ(t.g().gamepad_devices, 0);
    t.pads().set_button(0, pad_face1, 1);
    t.frames(1);
    EXPECT_EQ(t.g().gp, 0);
    EXPECT_EQ(t.g().gp_type, 2);
    EXPECT_EQ(t.g().input_mode, 1);
    EXPECT_EQ(t.g().mouse_mode, 1);
    EXPECT_EQ(stored(t, "MouseMode"), 1);
    EXPECT_EQ(stored(t, "InputMode"), 1);
    // The button stays down while the file is marked. If each repeated selection also stored the
    // modes, 1 would replace the 5 within the next 30 frames.
    mark(t, "InputMode=5\nMouseMode=5\n");
    t.frames(30);  // still held: selected again every frame
    EXPECT_EQ(t.g().gp, 0);
    EXPECT_EQ(stored(t, "MouseMode"), 5) << "mouse mode stored once";
    EXPECT_EQ(stored(t, "InputMode"), 5) << "input mode stored once";
}

TEST(InputModes, AListedKeyHeldWritesTheModeOnce) {
    test::TestGame t(test::input_options());
    // Starting from 1 makes the key press a real change; from 0 there would be no new mode to
    // store.
    test::start_with(t, "InputMode=1\n");
    ASSERT_EQ(t.g().input_mode, 1);
    t.key_down("Left");
    t.frames(1);
    EXPECT_EQ(t.g().input_mode, 0);
    EXPECT_EQ(stored(t, "InputMode"), 0);
    mark(t, "InputMode=5\n");
    // Together with the frame before the marking this makes 100 frames, with the key held down
    // throughout.
    t.frames(99);
    EXPECT_EQ(t.g().input_mode, 0);
    EXPECT_EQ(stored(t, "InputMode"), 5) << "written once in 100 frames";
}

// The answer depends on the system as well as the key: Escape switches on Linux but not on
// Android. Each row gets a new game, so no key is still held from the row before.
TEST(InputModes, WhichKeysSwitchToTheKeyboard) {
    struct Case {
        Os os;
        const char* key;
        bool switches;
    } cases[] = {
        {Os::linux, "Escape", true},
        {Os::android, "Escape", false},
        {Os::linux, "P", false},
        {Os::linux, "Q", false},
        {Os::linux, "Numpad7", false},
        {Os::linux, "Pause", false},
        {Os::linux, "Backspace", true},
        {Os::android, "Backspace", true},
        {Os::android, "NumpadEnter", true},
        {Os::linux, "X", true},
        {Os::linux, "C", false},
        {Os::android, "Down", true},
    };
    for (const Case& c : cases) {
        // Gamepads stay on by default, which the stored 1 needs: without them the game would start
        // in 0 and the assertion below would fail.
        test::TestGame t(test::input_options(c.os, false));
        test::start_with(t, "InputMode=1\n");
        ASSERT_EQ(t.g().input_mode, 1);
        t.key_down(c.key);
        t.frames(1);
        EXPECT_EQ(t.g().input_mode, c.switches ? 0 : 1) << os_name(c.os) << " " << c.key;
    }
}

// On iOS a press means touch even when the host answers 0. On Android the answer decides: 1 leads
// to touch mode, 2 to keyboard mode. MouseMode starts at 1 so that the drop to 0 is visible in the
// game while the file keeps 1.
TEST(InputModes, TouchesAndClicks) {
    struct Case {
        const char* what;
        Os os;
        bool touch_screen;
        int host_answer;
        double from, to;
    } cases[] = {
        {"tablet touch from keyboard", Os::ios, true, 0, 0, 2},
        {"tablet touch from gamepad", Os::ios, true, 0, 1, 2},
        {"android touch", Os::android, true, 1, 0, 2},
        {"android mouse press", Os::android, true, 2, 2, 0},
        {"desktop click", Os::windows, false, 2, 1, 0},
    };
    for (const Case& c : cases) {
        test::TestGame t(test::input_options(c.os, c.touch_screen));
        t.host().touch_or_mouse = c.host_answer;
        // The cast keeps the stored text whole, "2" and not "2.000000", which std::to_string gives
        // for a double.
        test::start_with(
            t, "InputMode=" + std::to_string(static_cast<int>(c.from)) + "\nMouseMode=1\n");
        ASSERT_EQ(t.g().input_mode, c.from) << c.what;
        t.mouse_move(300, 300);
        t.mouse_down();
        t.frames(1);
        EXPECT_EQ(t.g().input_mode, c.to) << c.what;
        EXPECT_EQ(t.g().mouse_mode, 0) << c.what;
        EXPECT_EQ(stored(t, "MouseMode"), 1)
            << c.what << ": the pointer's mouse mode is not stored";
        EXPECT_EQ(stored(t, "InputMode"), c.to == c.from ? c.from : c.to) << c.what;
    }
}

TEST(InputModes, TheSecondFingerCountsButNotTheThird) {
    test::TestGame t(test::input_options(Os::ios, true));
    test::start_with(t, "InputMode=0\n");
    // Pointer buttons count from 0, so 2 is the third finger and 1 the second. The third gets a
    // frame of its own first, which shows that the later switch comes from the second.
    t.eng().input.pointer_button(2, true);
    t.frames(1);
    EXPECT_EQ(t.g().input_mode, 0);
    t.eng().input.pointer_button(1, true);
    t.frames(1);
    EXPECT_EQ(t.g().input_mode, 2);
}

TEST(InputModes, AndroidKeyboardFollowsWithin30Frames) {
    test::TestGame t(test::input_options(Os::android, true));
    test::start_with(t);
    EXPECT_EQ(t.g().has_kb, 0);
    t.host().keyboard = true;
    // 29 frames fall just short of the first look and the 30th reaches it. The next look is 30
    // frames later, so removing the keyboard is also given a full interval to show.
    t.frames(29);
    EXPECT_EQ(t.g().has_kb, 0) << "looked at every 30 frames";
    t.frames(1);
    EXPECT_EQ(t.g().has_kb, 1);
    t.host().keyboard = false;
    t.frames(30);
    EXPECT_EQ(t.g().has_kb, 0);

    test::TestGame attached(test::input_options(Os::android, true));
    attached.host().keyboard = true;
    test::start_with(attached);
    EXPECT_EQ(attached.g().has_kb, 1) << "asked at creation";
    test::TestGame desktop(test::input_options(Os::linux));
    desktop.host().keyboard = true;
    test::start_with(desktop);
    // 60 frames cover two intervals, enough for a periodic look to have shown up.
    desktop.frames(60);
    EXPECT_EQ(desktop.g().has_kb, 0) << "only Android has the flag";
}

TEST(InputModes, TouchScreenComingAndGoing) {
    test::TestGame t(test::input_options(Os::android, true));
    // Declared after the game so that it is destroyed first, since its destructor puts the
    // previous lookup back into that game.
    test::HeroTouchFlag hero(t.game());
    test::start_with(t);
    ASSERT_EQ(t.g().input_mode, 2);
    enable_touch_buttons(t.game(), 1);
    ASSERT_EQ(hero.value, 1);
    t.host().touchscreen = false;
    t.frames(1);
    EXPECT_EQ(t.g().input_mode, 0);
    EXPECT_EQ(hero.value, 0) << "the touch keys are removed";
    EXPECT_FALSE(t.g().touch_key_exists[0]);
    t.host().touchscreen = true;
    t.frames(1);
    EXPECT_EQ(t.g().input_mode, 2) << "a touch screen appearing means touch mode";

    // In keyboard or gamepad mode losing the touch screen changes nothing.
    test::TestGame k(test::input_options(Os::android, true));
    test::start_with(k, "InputMode=1\n");
    k.host().touchscreen = false;
    k.frames(1);
    EXPECT_EQ(k.g().input_mode, 1);
}

TEST(InputModes, ChangesAreStoredOnlyWhenReal) {
    test::TestGame t(test::input_options());
    test::start_with(t);
    // These are the values a fresh desktop game already has, so both calls must leave the keys
    // absent, which reads as -99.
    change_mouse_mode(t.game(), -1);
    change_input_mode(t.game(), 0);
    EXPECT_EQ(stored(t, "MouseMode"), -99);
    EXPECT_EQ(stored(t, "InputMode"), -99);
    // No frame runs before the values are read back, so the calls themselves must write the file.
    change_mouse_mode(t.game(), 0);
    change_input_mode(t.game(), 2);
    EXPECT_EQ(stored(t, "MouseMode"), 0);
    EXPECT_EQ(stored(t, "InputMode"), 2);
    EXPECT_EQ(stored(t, "Lang"), 0) << "the rest of the section stays";
}

TEST(InputModes, AndroidSystemPointerFollowsTheMenuCursor) {
    test::TestGame t(test::input_options(Os::android, true));
    test::start_with(t, "MouseMode=0\n");
    auto& log = t.host().log;
    // Joins the first argument of each android_set_cursor call in order, so "-1;2;" means hidden,
    // then shown. It reads the log by reference and therefore sees calls added later.
    auto shapes = [&] {
        std::string s;
        for (const HostCall& c : log)
            if (c.name == "android_set_cursor") s += c.args.at(0) + ";";
        return s;
    };
    // Cursors left from start-up would count as a menu cursor, and earlier calls would appear in
    // the expected text, so both are cleared first.
    for (Instance* m : t.eng().list_all(mouse)) t.eng().destroy(*m);
    log.clear();
    t.frames(1);
    EXPECT_EQ(shapes(), "-1;") << "no cursor: hidden";
    Instance* cursor = t.eng().create(mouse, 0, 0);
    t.frames(2);
    EXPECT_EQ(shapes(), "-1;2;") << "a cursor in mouse mode: shown, once";
    t.g().mouse_mode = 1;
    t.frames(1);
    EXPECT_EQ(shapes(), "-1;2;-1;");
    t.g().mouse_mode = 0;
    t.host().can_change_cursor = false;
    t.frames(1);
    EXPECT_EQ(shapes(), "-1;2;-1;") << "the host may refuse";
    // The refused frame still turned the remembered state to shown. Removing the cursor turns it
    // back to hidden, which is a change and gives one more "-1;". Had the refusal left the state
    // at hidden, nothing would be logged here.
    t.eng().destroy(*cursor);
    t.host().can_change_cursor = true;
    t.frames(1);
    EXPECT_EQ(shapes(), "-1;2;-1;-1;") << "the flag changed even though the host refused";
}

}  // namespace
}  // namespace qm
