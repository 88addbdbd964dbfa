/*
 * Checks which keys, pad controls, stick positions and touch keys fire each input action, and on
 * which frame. The keyboard part is driven by tables: actions() pairs a name with a query and the
 * way it is read, bindings() lists the keys expected for that name, and all_keys() supplies the
 * keys to try. check_bindings() runs each pair through triggers(), which plays a press and a
 * release and samples the query around them. The pad tests use PadGame, where a changed button
 * reaches the queries only after poll(). Presses and releases last one frame or one poll, so the
 * order of changing, polling and asking matters throughout.
 */
#include "input/actions.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "input_fixture.hpp"

namespace qm {
namespace {

// When a query is expected to be true: held on each frame the key is down, pressed on the first of
// them only, released on the frame the key comes up.
enum class Read { held, pressed, released };

// The name ties the tables together: bindings() and the pad cases refer to an action by this text,
// and action() finds it again.
struct Action {
    const char* name;
    Read read;
    // The common signature lets one loop call them all. Queries that take a second argument are
    // wrapped in a lambda that passes false, which leaves touch keys out; the others are stored as
    // they are.
    std::function<bool(Game&)> fn;
};

const std::vector<Action>& actions() {
    // Built on the first call and kept until the program ends, so the references that action()
    // hands out stay valid.
    static const std::vector<Action> list = {
        {"walk left", Read::held, [](Game& g) { return walk_left_held(g, false); }},
        {"walk right", Read::held, [](Game& g) { return walk_right_held(g, false); }},
        {"jump", Read::held, [](Game& g) { return jump_held(g, false); }},
        {"thread jump", Read::pressed, [](Game& g) { return jump_pressed(g, false); }},
        {"crawl", Read::held, [](Game& g) { return crawl_held(g, false); }},
        {"pick up", Read::pressed, [](Game& g) { return pick_up_pressed(g, false); }},
        {"zoom view", Read::pressed, [](Game& g) { return zoom_view_fired(g, false); }},
        {"pause", Read::released, [](Game& g) { return pause_released(g, false); }},
        {"resume", Read::released, [](Game& g) { return resume_released(g, false); }},
        {"quit to menu", Read::released, quit_to_menu_released},
        {"confirm press", Read::pressed, menu_confirm_pressed},
        {"confirm release", Read::released, menu_confirm_released},
        {"confirm hero", Read::released, menu_confirm_hero_released},
        {"menu back", Read::released, menu_back_keys_released},
        {"cursor left", Read::held, cursor_left_held},
        {"cursor right", Read::held, cursor_right_held},
        {"cursor up", Read::held, cursor_up_held},
        {"cursor down", Read::held, cursor_down_held},
        {"skip intro", Read::released, skip_intro_keys_released},
        {"quit game", Read::released, quit_game_released},
        {"keyboard mode", Read::held, keyboard_mode_key_held},
    };
    return list;
}

// The keys that trigger each action on the desktop and on Android; every other named key
// must not trigger it.
struct Binding {
    // Has to match a name in actions() exactly, or action() throws.
    const char* action;
    std::vector<std::string> desktop, android;
};

const std::vector<Binding>& bindings() {
    // The two lists differ in a few rows only. Pause, resume and skip intro gain Menu on Android,
    // while keyboard mode loses Back and Escape there.
    static const std::vector<Binding> list = {
        {"walk left", {"A", "Left", "Numpad4"}, {"A", "Left", "Numpad4"}},
        {"walk right", {"D", "Right", "Numpad6"}, {"D", "Right", "Numpad6"}},
        {"jump", {"W", "Up", "Numpad8"}, {"W", "Up", "Numpad8"}},
        {"thread jump", {"W", "Up", "Numpad8"}, {"W", "Up", "Numpad8"}},
        {"crawl", {"S", "C", "Down", "Numpad2"}, {"S", "C", "Down", "Numpad2"}},
        {"pick up", {"Space", "Numpad7", "F", "Q", "Z"}, {"Space", "Numpad7", "F", "Q", "Z"}},
        {"zoom view",
         {"E", "Numpad9", "X", "Enter", "NumpadEnter"},
         {"E", "Numpad9", "X", "Enter", "NumpadEnter"}},
        {"pause",
         {"P", "Pause", "M", "Backspace", "Escape", "Back"},
         {"P", "Pause", "M", "Backspace", "Escape", "Menu", "Back"}},
        {"resume",
         {"P", "Pause", "M", "Backspace", "Escape", "Back"},
         {"P", "Pause", "M", "Backspace", "Escape", "Menu", "Back"}},
        {"quit to menu", {"Q", "Numpad7"}, {"Q", "Numpad7"}},
        {"confirm press",
         {"Space", "Z", "Enter", "NumpadEnter"},
         {"Space", "Z", "Enter", "NumpadEnter"}},
        {"confirm release",
         {"Space", "Z", "Enter", "NumpadEnter"},
         {"Space", "Z", "Enter", "NumpadEnter"}},
        {"confirm hero", {"Space", "Enter", "NumpadEnter"}, {"Space", "Enter", "NumpadEnter"}},
        {"menu back", {"Backspace", "Escape", "Back"}, {"Backspace", "Escape", "Back"}},
        {"cursor left", {"A", "Left", "Numpad4"}, {"A", "Left", "Numpad4"}},
        {"cursor right", {"D", "Right", "Numpad6"}, {"D", "Right", "Numpad6"}},
        {"cursor up", {"W", "Up", "Numpad8"}, {"W", "Up", "Numpad8"}},
        {"cursor down", {"S", "Down", "Numpad2"}, {"S", "Down", "Numpad2"}},
        {"skip intro",
         {"M", "P", "Enter", "NumpadEnter", "Backspace", "Space", "Z", "X", "Back"},
         {"M", "P", "Enter", "NumpadEnter", "Backspace", "Space", "Z", "X", "Menu", "Back"}},
        {"quit game", {"Escape", "Backspace", "Back"}, {"Escape", "Backspace", "Back"}},
        {"keyboard mode",
         {"Space",   "Enter",   "NumpadEnter", "A",         "Left",    "Numpad4", "S",
          "Down",    "Numpad2", "D",           "Right",     "Numpad6", "W",       "Up",
          "Numpad8", "Z",       "X",           "Backspace", "Back",    "Escape"},
         {"Space", "Enter", "NumpadEnter", "A", "Left", "Numpad4", "S", "Down", "Numpad2", "D",
          "Right", "Numpad6", "W", "Up", "Numpad8", "Z", "X", "Backspace"}},
    };
    return list;
}

const std::vector<std::string>& all_keys() {
    // A key absent from this list is never tried, even if bindings() names it, so a newly bound
    // key belongs here too. B, Numpad5, Tab and F1 are bound to nothing and must fire no action.
    static const std::vector<std::string> keys = {
        "A",         "C",       "D",       "E",       "F",       "M",           "P",
        "Q",         "S",       "W",       "X",       "Z",       "B",           "Left",
        "Up",        "Right",   "Down",    "Numpad2", "Numpad4", "Numpad6",     "Numpad7",
        "Numpad8",   "Numpad9", "Numpad5", "Space",   "Enter",   "NumpadEnter", "Escape",
        "Backspace", "Pause",   "Menu",    "Back",    "Tab",     "F1"};
    return keys;
}

// Compares by content, since name is a std::string. An unknown name throws, so a typing error in a
// table fails the test instead of skipping a row.
const Action& action(const std::string& name) {
    for (const Action& a : actions())
        if (name == a.name) return a;
    throw std::runtime_error("no action " + name);
}

// Whether one key triggers the action the way the action is read.
bool triggers(test::TestGame& t, const Action& a, const std::string& key) {
    // The query is sampled four times: at the press, one frame later, at the release, and one
    // frame after that. A held action gives true, true, false, false; a pressed one true, false,
    // false, false; a released one false, false, true, false. A key that does not trigger the
    // action gives false four times, which satisfies the checks in each branch and returns false.
    Input& in = t.eng().input;
    t.key_down(key);
    bool on_down = a.fn(t.game());
    in.end_frame();
    bool still_down = a.fn(t.game());
    t.key_up(key);
    bool on_up = a.fn(t.game());
    in.end_frame();
    bool after = a.fn(t.game());
    // check_bindings() uses one game for all its keys, so the state is emptied here; a key left
    // down or a release left pending would be counted for the next key.
    in.release_all_keys();
    in.end_frame();
    switch (a.read) {
        case Read::held:
            EXPECT_EQ(on_down, still_down) << a.name << " " << key << ": held reads every frame";
            EXPECT_FALSE(on_up || after) << a.name << " " << key << ": not after release";
            return on_down;
        case Read::pressed:
            EXPECT_FALSE(still_down || on_up || after)
                << a.name << " " << key << ": only the first frame";
            return on_down;
        default:
            EXPECT_FALSE(on_down || still_down || after)
                << a.name << " " << key << ": only at release";
            return on_up;
    }
}

// Tries the full product of 21 actions and 34 keys, 714 pairs for each system. The expected answer
// is simply whether the key is in the action's list, so an extra key fails just as a missing one
// does.
void check_bindings(Os os) {
    test::TestGame t(test::input_options(os));
    bool android = os == Os::android;
    for (const Binding& b : bindings()) {
        const auto& want = android ? b.android : b.desktop;
        for (const std::string& key : all_keys()) {
            bool expected = std::find(want.begin(), want.end(), key) != want.end();
            EXPECT_EQ(triggers(t, action(b.action), key), expected)
                << os_name(os) << ": " << b.action << " by " << key;
        }
    }
}

TEST(Actions, KeysOnTheDesktop) {
    check_bindings(Os::linux);
}
TEST(Actions, KeysOnAndroid) {
    check_bindings(Os::android);
}

TEST(Actions, AndroidReadsItsOwnCodesExceptForTheArrows) {
    test::TestGame t(test::input_options(Os::android));
    Input& in = t.eng().input;
    in.key_event(65, true);  // the desktop's A
    EXPECT_FALSE(walk_left_held(t.game(), false));
    in.key_event(29, true);  // Android's A
    EXPECT_TRUE(walk_left_held(t.game(), false));
    // Code 29 is still down and would make the next check true whatever 37 did, so it is let go
    // first. The arrows keep their desktop codes on Android, which is why 37 walks left here.
    in.release_all_keys();
    in.key_event(37, true);
    EXPECT_TRUE(walk_left_held(t.game(), false));
    in.release_all_keys();
    in.key_event(13, true);  // the desktop's Enter is no key here
    // No frame ends between this release and the check, so the release would still be visible if
    // code 13 meant a key on Android.
    in.key_event(13, false);
    EXPECT_FALSE(skip_intro_keys_released(t.game()));
}

// With both keys of a pair down, the hero's queries answer for one side only: walking right is
// false while left is held, and crawling is false while jump is held.
TEST(Actions, WalkLeftBeatsWalkRightAndJumpBeatsCrawl) {
    test::TestGame t(test::input_options());
    t.key_down("A");
    t.key_down("D");
    EXPECT_TRUE(walk_left_held(t.game(), false));
    EXPECT_FALSE(walk_right_held(t.game(), false));
    t.key_down("W");
    t.key_down("S");
    EXPECT_TRUE(jump_held(t.game(), false));
    EXPECT_FALSE(crawl_held(t.game(), false));
    // The cursor moves both ways at once (they cancel there).
    EXPECT_TRUE(cursor_left_held(t.game()));
    EXPECT_TRUE(cursor_right_held(t.game()));
}

// The desktop and Android tables expect Escape to quit the game; on these three systems the same
// release must be ignored.
TEST(Actions, QuitGameOnlyWhereTheDeviceMayEndTheGame) {
    for (Os os : {Os::ios, Os::uwp, Os::win8native}) {
        test::TestGame t(test::input_options(os));
        t.key_down("Escape");
        t.key_up("Escape");
        EXPECT_FALSE(quit_game_released(t.game())) << os_name(os);
    }
}

// A pad in slot 0 with the role table built; the test presses its controls and polls.
struct PadGame {
    // The pad is connected after the start, and one frame runs so that the game notices it and
    // fills its role table. gp is then set by hand, because no control has been used yet that
    // would select slot 0.
    explicit PadGame(Os os = Os::linux, const std::string& description = "Generic Pad")
        : t(test::input_options(os)) {
        test::start_with(t);
        t.pads().connect(0, description, 16, 6);
        t.frames(1);
        t.g().gp = 0;
    }
    void button(int control, double v) { t.pads().set_button(0, control, v); }
    void axis(int control, double v) { t.pads().set_axis(0, control, v); }
    // Polls the pads without running a game frame, so a test can step through press and release
    // one poll at a time while gp stays as it was set.
    void poll() { t.eng().input.poll_gamepads(); }
    Game& game() { return t.game(); }
    test::TestGame t;
};

TEST(Actions, PadButtonsThroughTheRoleTable) {
    struct Case {
        int control;
        const char* action;
        bool fires;
    } cases[] = {
        {pad_padl, "walk left", true},
        {pad_padr, "walk right", true},
        {pad_face1, "jump", true},
        {pad_face1, "thread jump", true},
        {pad_face2, "crawl", true},
        {pad_shoulderlb, "crawl", true},
        {pad_face3, "pick up", true},
        {pad_shoulderr, "pick up", true},
        {pad_shoulderrb, "pick up", true},
        {pad_face4, "zoom view", false},
        {pad_start, "pause", true},
        {pad_select, "pause", true},
        {pad_face1, "pause", false},
        {pad_face1, "resume", true},
        {pad_start, "resume", true},
        {pad_face4, "quit to menu", true},
        {pad_face1, "confirm press", true},
        {pad_start, "confirm press", true},
        {pad_face1, "confirm release", true},
        {pad_face2, "confirm release", false},
        {pad_face1, "confirm hero", true},
        {pad_start, "confirm hero", false},
        {pad_face3, "crawl", false},
        {pad_shoulderl, "pick up", false},
    };
    // One pad serves all the cases. The last poll of each round lets the release expire, so the
    // next case starts without a pending one.
    PadGame p;
    for (const Case& c : cases) {
        const Action& a = action(c.action);
        p.button(c.control, 1);
        p.poll();
        bool on_down = a.fn(p.game());
        p.poll();
        bool still = a.fn(p.game());
        p.button(c.control, 0);
        p.poll();
        bool on_up = a.fn(p.game());
        p.poll();
        // Reduces the three samples to one answer, according to how the action is read. For zoom
        // view, read as pressed, on_down is false because the pad fires it at the release, so the
        // row with pad_face4 expects false; the next test covers that release.
        bool got = a.read == Read::held      ? on_down && still
                   : a.read == Read::pressed ? on_down && !still
                                             : on_up && !on_down;
        EXPECT_EQ(got, c.fires) << c.action << " by control " << c.control;
    }
}

TEST(Actions, ZoomViewByPadFiresWhenTheButtonComesUp) {
    PadGame p;
    for (int control : {pad_face4, pad_shoulderl}) {
        p.button(control, 1);
        p.poll();
        EXPECT_FALSE(zoom_view_fired(p.game(), false)) << control;
        p.button(control, 0);
        p.poll();
        EXPECT_TRUE(zoom_view_fired(p.game(), false)) << control;
        // Lets the release of this control pass before the next one is pressed; otherwise the
        // check for false would see it again.
        p.poll();
    }
    PadGame q;
    q.button(pad_face4, 1);
    q.poll();
    q.button(pad_face4, 0);
    q.poll();
    EXPECT_TRUE(menu_back_pad_released(q.game()) == false) << "button_y is no menu back";
    q.button(pad_face2, 1);
    q.poll();
    q.button(pad_face2, 0);
    q.poll();
    EXPECT_TRUE(menu_back_pad_released(q.game()));
}

// The limits are 0.35 sideways and 0.6 up or down, and a value exactly on the limit does not
// count: -0.35 stands still and -0.36 walks left. The last two rows check that a tilt one way
// never fires the opposite action.
TEST(Actions, StickThresholdsAreStrict) {
    struct Case {
        int axis;
        double value;
        const char* action;
        bool fires;
    } cases[] = {
        {pad_axislh, -0.35, "walk left", false}, {pad_axislh, -0.36, "walk left", true},
        {pad_axislh, 0.35, "walk right", false}, {pad_axislh, 0.36, "walk right", true},
        {pad_axislv, -0.6, "move up", false},    {pad_axislv, -0.61, "move up", true},
        {pad_axislv, 0.6, "move down", false},   {pad_axislv, 0.61, "move down", true},
        {pad_axislv, -0.59, "move down", false}, {pad_axislh, -0.9, "walk right", false},
    };
    PadGame p;
    for (const Case& c : cases) {
        p.axis(c.axis, c.value);
        // Moving up and down have no entry in actions(), so they are picked out by name before
        // action() is reached, which would throw for them.
        bool got = std::string(c.action) == "move up"     ? move_up_held(p.game())
                   : std::string(c.action) == "move down" ? move_down_held(p.game())
                                                          : action(c.action).fn(p.game());
        EXPECT_EQ(got, c.fires) << c.action << " at " << c.value;
        p.axis(c.axis, 0);
    }
}

TEST(Actions, TheRightStickCountsOnlyOnMacOs) {
    for (Os os : {Os::linux, Os::windows, Os::macos}) {
        PadGame p(os);
        bool mac = os == Os::macos;
        p.axis(pad_axisrh, -0.9);
        EXPECT_EQ(walk_left_held(p.game(), false), mac) << os_name(os);
        // Centred again, so that the vertical check sees one tilted axis only.
        p.axis(pad_axisrh, 0);
        p.axis(pad_axisrv, 0.9);
        EXPECT_EQ(move_down_held(p.game()), mac) << os_name(os);
    }
}

TEST(Actions, NoActivePadMovesNothingButAnyReleaseSkipsTheIntro) {
    PadGame p;
    // Pad 0 stays connected and its controls are pressed below, but with gp at -1 none of them may
    // move the hero.
    p.t.g().gp = -1;
    p.button(pad_face1, 1);
    p.button(pad_padl, 1);
    p.axis(pad_axislv, -1);
    p.poll();
    EXPECT_FALSE(jump_held(p.game(), false));
    EXPECT_FALSE(walk_left_held(p.game(), false));
    EXPECT_FALSE(move_up_held(p.game()));
    EXPECT_FALSE(any_pad_button_released(p.game()));
    // A raw button of a pad in another slot, released.
    p.t.pads().connect(2, "Raw Pad", 12, 2);
    // A release is the difference between two polls, so the button must be seen down once before
    // it goes up. gp is still -1 here, which shows that the intro can be skipped from a slot that
    // was never selected.
    p.t.pads().set_button(2, 11, 1);
    p.poll();
    EXPECT_FALSE(any_pad_button_released(p.game()));
    p.t.pads().set_button(2, 11, 0);
    p.poll();
    EXPECT_TRUE(any_pad_button_released(p.game()));
}

TEST(Actions, TouchKeysCountOnlyWhileTheHerosKeysAreActive) {
    test::TestGame t(test::input_options(Os::android, true));
    Globals& g = t.g();
    // The two keys lie apart, jump from 0 to 100 and pause from 200 to 300 across, so the pointer
    // at 50 touches the first and at 250 the second. touch_key_tick() has to run after each
    // pointer change before the queries can see it.
    touch_key_add(g, 0, 0, 100, 100, touch_jump);
    touch_key_add(g, 200, 0, 100, 100, touch_pause);
    t.eng().input.pointer_move(0, 50, 50);
    t.eng().input.pointer_button(0, true);
    touch_key_tick(t.game());
    EXPECT_TRUE(jump_held(t.game(), true));
    EXPECT_TRUE(jump_pressed(t.game(), true));
    EXPECT_FALSE(jump_held(t.game(), false));
    t.eng().input.pointer_move(0, 250, 50);
    t.eng().input.end_frame();
    touch_key_tick(t.game());
    EXPECT_FALSE(pause_released(t.game(), true)) << "pause fires when the finger leaves";
    // The finger lifts while on the pause key, and only this makes pause_released() true. The last
    // check passes false and so must not see the touch.
    t.eng().input.pointer_button(0, false);
    t.eng().input.end_frame();
    touch_key_tick(t.game());
    EXPECT_TRUE(pause_released(t.game(), true));
    EXPECT_FALSE(pause_released(t.game(), false));
}

}  // namespace
}  // namespace qm
