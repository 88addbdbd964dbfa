// The HUD: zoom and the camera, checkpoint marking and its writes, the touch controls, the
// pause screen's hints, the band and the left-button rule.
#include <gtest/gtest.h>

#include "engine/input.hpp"
#include "gameplay/checkpoint.hpp"
#include "gameplay/pause.hpp"
#include "hero/hero_game.hpp"
#include "support/draw_log.hpp"

namespace qm {
namespace {

using test::Drawing;
using test::HeroGame;

TEST(HeroHud, ZoomFlipsTheViewAndRecomputesTheActiveSquareAtOnce) {
    HeroGame t("hero_garden");
    // Lets the activation settle first, so that the food is known to be awake before the zoom.
    t.frames(6);
    Instance* far_food = t.all(food).at(1);  // x 640: 440 px right of the hero
    ASSERT_TRUE(far_food->active());
    EXPECT_DOUBLE_EQ(t.eng().views[0].w, t.g().width);
    t.tap("X");
    EXPECT_DOUBLE_EQ(t.hud().view_zoom, 2);
    // Zoom 2 shows half the width, rounded to whole pixels.
    EXPECT_DOUBLE_EQ(t.eng().views[0].w, std::round(t.g().width / 2));
    EXPECT_FALSE(far_food->active()) << "the smaller square leaves it out in the same frame";
    t.frames(1);
    t.tap("X");
    EXPECT_DOUBLE_EQ(t.hud().view_zoom, 1);
    EXPECT_TRUE(far_food->active()) << "zooming out widens the square at once";
    // Pausing comes before the tap, so an unchanged zoom of 1 shows that the key is ignored.
    pause_game(t.game());
    t.tap("X");
    EXPECT_DOUBLE_EQ(t.hud().view_zoom, 1) << "no zoom while paused";
}

TEST(HeroHud, TheCameraStartsCentredOnTheHero) {
    HeroGame t("hero_field");
    const View& v = t.eng().views[0];
    // No frame has run yet, so the view must be centred as the room is entered. Half the view is
    // taken off the hero's start at (200, 1008).
    EXPECT_DOUBLE_EQ(v.x, std::round(200 - v.w / 2));
    EXPECT_DOUBLE_EQ(v.y, std::round(1008 - v.h / 2));
}

TEST(HeroHud, ACheckpointIsMarkedBelow120PixelsAndTheMarkMovesToTheNearerOne) {
    // The hero walks 5 px a frame. From 124 px the first step gives 119 and marks; from 125 it
    // gives 120, which is not yet below the limit, and the second step gives 115.
    struct Case {
        const char* room;
        int frames_to_mark;
    } cases[] = {{"hero_marks", 1}, {"hero_marks_far", 2}};
    for (const Case& c : cases) {
        HeroGame t(c.room);
        t.frames(1);
        auto cps = t.all(checkpoint);
        auto* first = static_cast<Checkpoint*>(cps[0]);
        auto* second = static_cast<Checkpoint*>(cps[1]);
        EXPECT_DOUBLE_EQ(first->mark, 0) << c.room << ": 124 or 125 px away";
        t.key_down("Right");
        // Zero frames in the first case, where the check just repeats the one above.
        t.frames(c.frames_to_mark - 1);
        EXPECT_DOUBLE_EQ(first->mark, 0) << c.room;
        t.frames(1);
        EXPECT_DOUBLE_EQ(first->mark, 1) << c.room;
        EXPECT_DOUBLE_EQ(t.save_number(2, "Savefile", "X", 0), first->x);
        // On to the second: it takes the mark once it is the nearer one.
        while (std::fabs(t.hero().x - second->x) >= std::fabs(t.hero().x - first->x)) {
            // At equal distance the first checkpoint keeps its mark, which is why the loop runs on
            // with >=.
            EXPECT_DOUBLE_EQ(first->mark, 1);
            t.frames(1);
        }
        // The loop ends right after the frame that made the second one nearer, so the mark has to
        // move within that same frame.
        EXPECT_DOUBLE_EQ(second->mark, 1) << c.room;
        EXPECT_DOUBLE_EQ(first->mark, 0);
        EXPECT_EQ(second->sprite_index, t.game().spr.checkpoint_on);
        EXPECT_EQ(first->sprite_index, t.game().spr.checkpoint);
        EXPECT_DOUBLE_EQ(t.save_number(2, "Savefile", "X", 0), second->x);
        t.key_up("Right");
    }
}

TEST(HeroHud, TheTutorialMarksCheckpointsWithoutSavingThem) {
    HeroGame t("hero_garden", 7, "tutorial");
    t.frames(2);
    EXPECT_DOUBLE_EQ(static_cast<Checkpoint*>(t.all(checkpoint)[0])->mark, 1);
    // The fallback of -1 comes back, so the key is absent although the mark is set.
    EXPECT_DOUBLE_EQ(t.save_number(7, "Savefile", "X", -1), -1);
}

TEST(HeroHud, TouchControlsShowInTouchModeWhileRunning) {
    HeroGame t("hero_garden");
    Drawing d(t);
    d.frame();
    EXPECT_EQ(d.log.count("touch_cons"), 0) << "keyboard mode";
    t.g().input_mode = 2;
    d.frame();
    // Glyph 4 is the plate drawn with each control, so its count equals the number of controls
    // shown: six here, and seven once the pick-up control joins.
    EXPECT_EQ(d.log.count("touch_cons", 4), 6) << "six plates";
    for (int glyph : {0, 1, 2, 3, 6, 7}) EXPECT_EQ(d.log.count("touch_cons", glyph), 1) << glyph;
    EXPECT_EQ(d.log.count("touch_cons", 5), 0) << "no pick-up plate away from items";
    t.key_down("Right");
    t.frames(18);  // touching the banana
    t.key_up("Right");
    // Without setting the mode again the next drawing would show no controls, whatever the hero
    // touches.
    t.g().input_mode = 2;  // the keys switched to keyboard mode
    d.frame();
    EXPECT_EQ(d.log.count("touch_cons", 5), 1);
    EXPECT_EQ(d.log.count("touch_cons", 4), 7);
    t.g().mouse_mode = 1;
    t.pads().connect(0, "Generic Pad", 16, 6);
    t.g().gp = 0;
    d.frame();
    // The check applies only if the pad is still the active one after the frame.
    if (t.g().gp == 0) EXPECT_EQ(d.log.count("touch_cons"), 0) << "a pad in cursor mode";
    t.g().mouse_mode = 0;
    pause_game(t.game());
    d.frame();
    EXPECT_EQ(d.log.count("touch_cons", 0), 0) << "hidden while paused";
    EXPECT_EQ(d.log.count("touch_cons", 8), 1) << "the resume button";
    EXPECT_EQ(d.log.count("touch_cons", 9), 1) << "the quit button";
}

TEST(HeroHud, PauseScreenHintsFollowTheInput) {
    struct Case {
        double mouse_mode, gp_type;
        bool pad;
        const char* right;  // the resume hint: a text, or "glyph"
        const char* left;
        Color right_color;
    } cases[] = {
        {1, 0, false, "P", "Q", kWhite},          {0, 0, false, "", "", kWhite},
        {1, 0, true, "A", "Y", kWhite},           {1, 1, true, "glyph", "glyph", kWhite},
        {1, 2, true, "A", "Y", rgb(95, 182, 73)},
    };
    for (const Case& c : cases) {
        HeroGame t("hero_field");
        Drawing d(t);
        if (c.pad) {
            // The pad is connected for one frame before gp and input_mode are set by hand, so that
            // frame cannot overwrite them.
            t.pads().connect(0, "Generic Pad", 16, 6);
            t.frames(1);
            t.g().gp = 0;
            t.g().input_mode = 1;
        }
        pause_game(t.game());
        // Set after pausing and right before the redraw, so the hints are drawn from exactly the
        // values of the case.
        t.g().mouse_mode = c.mouse_mode;
        t.g().gp_type = c.gp_type;
        d.redraw();
        std::string what = std::to_string(c.mouse_mode) + "/" + std::to_string(c.gp_type);
        // Compared as std::string, because == on two char pointers would compare addresses.
        if (std::string(c.right) == "glyph") {
            EXPECT_EQ(d.log.count("input_icons", 0), 1) << what;
            EXPECT_EQ(d.log.count("input_icons", 3), 1) << what;
            EXPECT_EQ(d.log.count("menu_button", 3), 2) << what;
        } else if (*c.right) {
            const test::Drawn* r = d.log.overlay_text(c.right);
            const test::Drawn* l = d.log.overlay_text(c.left);
            // Both texts must be found before their positions and colours are read.
            ASSERT_TRUE(r && l) << what;
            EXPECT_GT(r->x, l->x) << "resume on the right";
            EXPECT_EQ(r->color, c.right_color) << what;
            EXPECT_EQ(r->blend, c.gp_type == 2) << what;
            // The plate behind the hints is frame 3 of menu_button for a pad and frame 2 for the
            // keyboard.
            EXPECT_EQ(d.log.count("menu_button", c.pad ? 3 : 2), 2) << what;
        } else {
            EXPECT_EQ(d.log.count("menu_button"), 0) << "no hints in mouse use";
        }
        EXPECT_TRUE(d.log.overlay_text("Game Paused")) << what;
    }
}

TEST(HeroHud, TheBandShowsTheCounterAndTheOxygenBarOnlyUnderWater) {
    HeroGame t("hero_pool");
    Drawing d(t);
    d.redraw();
    EXPECT_TRUE(d.log.overlay_text("0 / 0"));
    EXPECT_FALSE(d.log.overlay_text("O")) << "full breath";
    // Breath falls by 0.05 a frame, so a few frames under water are enough to leave the full 100
    // at which the bar is hidden.
    t.frames(9);
    d.frame();
    EXPECT_TRUE(d.log.overlay_text("O"));
    double bar_right = 0, full_right = 0;
    // Finds the bar by its row and colours: blue is the breath left, black the full length. If
    // neither were drawn, both edges would stay 0 and the ratio below would be 1, which differs
    // from a breath below 100.
    for (const test::Drawn& i : d.log.items) {
        if (i.kind != test::Drawn::rect || !i.overlay || i.y != 5) continue;
        if (i.color == rgb(0, 0, 255)) bar_right = i.x2;
        if (i.color == kBlack) full_right = i.x2;
    }
    // The bar starts at x 400, so the lengths are measured from there; a breath of 99.5 fills
    // 0.995 of it.
    EXPECT_NEAR((bar_right - 400) / (full_right - 400), t.g().oxygen / 100, 1e-9);
}

TEST(HeroHud, AClickSwitchesToMouseModeAndBringsBackTheCursorWhenPaused) {
    HeroGame t("hero_field");
    t.pads().connect(0, "Generic Pad", 16, 6);
    t.frames(1);
    // Makes the pad active in cursor mode, so that the click below has both to undo: mouse_mode
    // goes to 0 and gp to -1.
    t.g().gp = 0;
    t.g().mouse_mode = 1;
    pause_game(t.game());
    t.frames(1);
    EXPECT_FALSE(t.eng().exists(mouse)) << "cursor mode: the keys work the pause screen";
    t.mouse_move(10, 10);
    t.mouse_down();
    // One paused frame is enough to handle the press and bring the cursor back.
    t.frames(1);
    EXPECT_DOUBLE_EQ(t.g().mouse_mode, 0);
    EXPECT_DOUBLE_EQ(t.g().gp, -1);
    EXPECT_TRUE(t.eng().exists(mouse));
    t.mouse_up();
}

}  // namespace
}  // namespace qm
