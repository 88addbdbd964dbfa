// The menu cursor: keys, sticks, d-pad and pointer in their order, the edge margin, the
// position kept from room to room, and the confirm hints.
#include <gtest/gtest.h>

#include "menu_test.hpp"

namespace qm {
namespace {

using test::MenuGame;

// A game in the credits screen with the cursor at (500, 300) and pad 0 connected.
struct CursorGame : MenuGame {
    CursorGame() : CursorGame(test::menu_options()) {}
    explicit CursorGame(HeadlessOptions o) : MenuGame(std::move(o)) {
        pads().connect(0, "Test Pad", 16, 4);
        open(room_credits);
        frames(1);
        put_cursor(500, 300);
    }
    double cx() { return cursor()->x; }
    double cy() { return cursor()->y; }
};

TEST(MenuCursor, KeysMoveEightPixelsPerDirection) {
    struct Case {
        std::vector<const char*> keys;
        double dx, dy;
    } cases[] = {
        {{"Left"}, -8, 0},        {{"D"}, 8, 0},
        {{"W"}, 0, -8},           {{"Numpad2"}, 0, 8},
        {{"A", "Left"}, -8, 0},   {{"Left", "Right"}, 0, 0},
        {{"Up", "Right"}, 8, -8}, {{"Numpad4", "Numpad8"}, -8, -8},
    };
    for (const Case& c : cases) {
        CursorGame t;
        for (const char* k : c.keys) t.key_down(k);
        t.frames(1);
        EXPECT_DOUBLE_EQ(t.cx(), 500 + c.dx) << ::testing::PrintToString(c.keys);
        EXPECT_DOUBLE_EQ(t.cy(), 300 + c.dy) << ::testing::PrintToString(c.keys);
        EXPECT_EQ(t.g().mouse_mode, 1) << "keys switch to cursor mode";
        EXPECT_EQ(t.save_number(0, "General", "MouseMode", -9), 1) << "and store it";
    }
}

TEST(MenuCursor, KeysReleaseThePadOnDesktopsButNotOnAndroid) {
    for (Os os : {Os::linux, Os::android}) {
        CursorGame t(test::menu_options(os));
        t.g().gp = 0;
        t.g().gp_type = 2;
        t.key_down("Right");
        t.frames(1);
        EXPECT_EQ(t.g().gp, os == Os::android ? 0 : -1) << os_name(os);
    }
}

TEST(MenuCursor, SticksMoveInProportion) {
    struct Case {
        double lx, ly;
        double dx, dy;
    } cases[] = {
        {0.5, 0, 4, 0}, {0.3, 0, 0, 0}, {0.3, -0.5, 2.4, -4}, {0.35, 0.35, 0, 0}, {-1, 0, -8, 0}};
    for (const Case& c : cases) {
        CursorGame t;
        t.g().gp = 0;
        t.pads().set_axis(0, pad_axislh, c.lx);
        t.pads().set_axis(0, pad_axislv, c.ly);
        t.frames(1);
        EXPECT_NEAR(t.cx(), 500 + c.dx, 1e-9) << c.lx << "," << c.ly;
        EXPECT_NEAR(t.cy(), 300 + c.dy, 1e-9) << c.lx << "," << c.ly;
    }
}

TEST(MenuCursor, RightStickOnlyOnMacOs) {
    for (Os os : {Os::linux, Os::macos}) {
        HeadlessOptions o = test::menu_options(os);
        o.os_version = 10 * 16777216.0 + 15 * 4096.0;
        CursorGame t(o);
        t.g().gp = 0;
        t.pads().set_axis(0, pad_axisrh, 1);
        t.frames(1);
        EXPECT_DOUBLE_EQ(t.cx(), os == Os::macos ? 508 : 500) << os_name(os);
    }
}

TEST(MenuCursor, KeysBeatSticksSticksBeatTheDpadAndAllBeatThePointer) {
    // Keys and the stick: the keys move it.
    CursorGame a;
    a.g().gp = 0;
    a.key_down("Up");
    a.pads().set_axis(0, pad_axislh, 1);
    a.frames(1);
    EXPECT_DOUBLE_EQ(a.cx(), 500);
    EXPECT_DOUBLE_EQ(a.cy(), 292);
    // The stick and the d-pad: the stick.
    CursorGame b;
    b.g().gp = 0;
    b.pads().set_axis(0, pad_axislh, 1);
    b.pads().set_button(0, pad_padd, 1);
    b.frames(1);
    EXPECT_DOUBLE_EQ(b.cx(), 508);
    EXPECT_DOUBLE_EQ(b.cy(), 300);
    // The d-pad alone.
    CursorGame c;
    c.g().gp = 0;
    c.pads().set_button(0, pad_padd, 1);
    c.pads().set_button(0, pad_padl, 1);
    c.frames(1);
    EXPECT_DOUBLE_EQ(c.cx(), 492);
    EXPECT_DOUBLE_EQ(c.cy(), 308);
    // The d-pad and a moving pointer in the same frame: the d-pad, cursor mode stays.
    CursorGame d;
    d.g().gp = 0;
    d.pads().set_button(0, pad_padr, 1);
    d.mouse_move(900, 600);
    d.frames(1);
    EXPECT_DOUBLE_EQ(d.cx(), 508);
    EXPECT_EQ(d.g().mouse_mode, 1);
}

TEST(MenuCursor, TouchingTheMouseSwitchesToMouseModeAndReleasesThePad) {
    CursorGame t;
    t.g().mouse_mode = 1;
    t.g().gp = 0;
    t.g().gp_type = 1;
    t.mouse_move(900, 600);
    t.frames(1);
    EXPECT_EQ(t.g().mouse_mode, 0);
    EXPECT_EQ(t.g().gp, -1);
    EXPECT_EQ(t.g().gp_type, 0);
    EXPECT_DOUBLE_EQ(t.cx(), 900);
    EXPECT_DOUBLE_EQ(t.cy(), 600);
}

TEST(MenuCursor, PointerAtOneOrLessIsNoPointer) {
    for (double p : {0.0, 1.0}) {
        CursorGame t;
        t.g().mouse_mode = 1;
        t.mouse_move(p, p);
        t.frames(1);
        EXPECT_EQ(t.g().mouse_mode, 1) << p;
        EXPECT_DOUBLE_EQ(t.cx(), 500) << p;
    }
}

// After a fresh install (mouse mode -1) the cursor waits at the centre of the screen.
TEST(MenuCursor, FreshInstallStaysAtTheCentre) {
    MenuGame t;
    t.open(room_main_menu);
    t.frames(20);
    EXPECT_EQ(t.g().mouse_mode, -1);
    EXPECT_DOUBLE_EQ(t.cursor()->x, 683);
    EXPECT_DOUBLE_EQ(t.cursor()->y, 384);
    t.mouse_move(300, 200);
    t.frames(1);
    EXPECT_EQ(t.g().mouse_mode, 0);
    EXPECT_DOUBLE_EQ(t.cursor()->x, 300);
}

TEST(MenuCursor, NeverCloserThanTwelvePixelsToAnEdge) {
    CursorGame t;
    t.put_cursor(14, 14);
    t.key_down("Left");
    t.key_down("Up");
    t.frames(3);
    EXPECT_DOUBLE_EQ(t.cx(), 12);
    EXPECT_DOUBLE_EQ(t.cy(), 12);
    t.key_up("Left");
    t.key_up("Up");
    t.mouse_move(1360, 765);
    t.frames(1);
    EXPECT_DOUBLE_EQ(t.cx(), 1366 - 12);
    EXPECT_DOUBLE_EQ(t.cy(), 768 - 12);
}

TEST(MenuCursor, PositionCarriesIntoTheNextMenu) {
    MenuGame t;
    t.open(room_main_menu);
    t.frames(1);
    t.mouse_move(300, 200);
    t.frames(1);
    t.eng().goto_room(room_stats);
    t.frames(1);
    ASSERT_EQ(t.eng().room(), room_stats);
    EXPECT_DOUBLE_EQ(t.cursor()->x, 300);
    EXPECT_DOUBLE_EQ(t.cursor()->y, 200);
}

// The hint over a button in cursor mode: the key's name, or the pad's button.
TEST(MenuCursor, ConfirmHints) {
    struct Case {
        int spanish;
        double input_mode, gp_type;
        const char* shown;  // the text drawn beside the cursor, or "" for a glyph
    } cases[] = {
        {0, 0, 0, "Space"}, {1, 0, 0, "Intro"}, {0, 1, 0, "A"}, {0, 1, 2, "A"}, {0, 1, 1, ""}};
    for (const Case& c : cases) {
        MenuGame t;
        t.open(room_credits, c.spanish);
        t.frames(1);
        Button* back = t.button("Back");
        t.g().mouse_mode = 1;
        t.g().input_mode = c.input_mode;
        t.g().gp_type = c.gp_type;
        t.put_cursor(back->centre_x(), back->pos_y);
        t.frames(1);
        EXPECT_EQ(t.cursor()->press_it, 1);
        EXPECT_EQ(t.cursor()->str_kb_button, c.spanish ? "Intro" : "Space");
        std::size_t hint_lines = 0;
        for (const auto& l : t.text.texts())
            if (l.text == "Space" || l.text == "Intro" || l.text == "A") ++hint_lines;
        EXPECT_EQ(hint_lines, std::string(c.shown).empty() ? 0u : 1u);
        if (*c.shown) EXPECT_TRUE(t.text.shows(c.shown)) << c.shown;
        // Away from the button the hint goes.
        t.put_cursor(100, 100);
        t.frames(1);
        EXPECT_EQ(t.cursor()->press_it, 0);
        // In mouse mode there is no hint.
        t.g().mouse_mode = 0;
        t.put_cursor(back->centre_x(), back->pos_y);
        t.frames(1);
        EXPECT_EQ(t.cursor()->press_it, 0);
    }
}

// On Android the keyboard hint needs an attached keyboard.
TEST(MenuCursor, AndroidWithoutAKeyboardShowsThePadHint) {
    for (bool kb : {false, true}) {
        HeadlessOptions o = test::menu_options(Os::android);
        o.keyboard = kb;
        MenuGame t(o);
        t.open(room_credits);
        t.frames(40);  // the tracker looks for the keyboard every 30 frames
        Button* back = t.button("Back");
        t.g().mouse_mode = 1;
        t.g().input_mode = 0;
        t.put_cursor(back->centre_x(), back->pos_y);
        t.frames(1);
        EXPECT_EQ(t.text.shows("Space"), kb);
        EXPECT_EQ(t.text.shows("A"), !kb);
    }
}

}  // namespace
}  // namespace qm
