/*
 * Runs the screen side of a played level. The step handles clicks and touches, the end step
 * changes the zoom and then moves view 0, and the overlay draws touch controls or pause screen
 * first and the band over them. Checkpoint marking is part of the overlay drawing too, so that
 * pass also changes checkpoint state and writes the save. The strings and the icon offset are
 * prepared once at creation and reused by the drawing methods.
 */
#include "gameplay/hud.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/sounds.hpp"
#include "frame/room_flow.hpp"
#include "frame/screen.hpp"
#include "frame/texts.hpp"
#include "gameplay/checkpoint.hpp"
#include "gameplay/pause.hpp"
#include "gameplay/player.hpp"
#include "gameplay/tutorial_hooks.hpp"
#include "input/actions.hpp"
#include "input/input_modes.hpp"
#include "persistence/ini.hpp"

namespace qm {

using namespace hud_tuning;

namespace {
constexpr Color kBandEdgeInk = rgb(59, 38, 48);
constexpr Color kOxygenBlue = rgb(0, 0, 255);
constexpr Color kXboxGreen = rgb(95, 182, 73);
constexpr Color kXboxAmber = rgb(221, 155, 34);
constexpr Color kPauseShade = rgb(30, 22, 26);

// Images of touch_cons.
enum TouchConsImage {
    // The values are passed to the draw calls as frame numbers, so their order must stay that of
    // the sprite's images; an entry inserted in the middle would shift those after it.
    tc_walk_left,
    tc_walk_right,
    tc_crawl,
    tc_jump,
    tc_plate,
    tc_pick_up,
    tc_pause,
    tc_zoom,
    tc_resume,
    tc_quit
};
}  // namespace

double hud_zoom(Game& game) {
    for (Instance* i : game.eng.list_all(hud)) return static_cast<Hud*>(i)->view_zoom;
    return 1;
}

void Hud::on_create() {
    depth = kHudDepth;
    view_zoom = 1;
    View& v = eng().views[0];
    // Starts centred on the hero, at whole pixels; without a hero the view stays where it is.
    if (Instance* hero = eng().first(player)) {
        v.x = std::round(hero->x - v.w / 2);
        v.y = std::round(hero->y - v.h / 2);
    }
    str_checkpoint = say(game(), Text::hud_checkpoint);
    str_paused = say(game(), Text::hud_paused);
    // The label is drawn at scale 4, hence the factor; the 80 px more make room for the icon to
    // its left. A label 60 px wide gives 320.
    checkpoint_icon_x = 4 * eng().draw.text_width(font_hud, str_checkpoint) + 80;
}

// A click or touch anywhere: mouse mode, no active gamepad, and the cursor back on the pause
// screen.
void Hud::on_step() {
    Game& gm = game();
    if (!left_held(gm)) return;
    change_mouse_mode(gm, 0);
    g().gp = -1;
    g().gp_type = 0;
    // The button can be held for many frames, so the cursor is created only when none exists.
    if (truthy(g().paused) && !eng().exists(mouse)) eng().create(mouse, 0, 0);
}

void Hud::on_end_step() {
    Game& gm = game();
    Player* hero = the_player(gm);
    bool zoomed = false;
    // The zoom can't change during a pause. The hero may be missing, so the pointer is tested
    // before its touch state is read.
    if (!truthy(g().paused) && zoom_view_fired(gm, hero && hero->touch())) {
        view_zoom = view_zoom == 1 ? 2 : 1;
        zoomed = true;
    }
    // The view is updated with the new zoom before the hero refreshes the activation, and that
    // refresh runs only on a frame where the zoom changed.
    follow_view(gm, 0, view_zoom);
    if (zoomed && hero) hero->activation_refresh();
}

void Hud::on_room_end() {
    eng().audio().stop(snd_bee);
}

// Black beyond the room's edges and on its outermost pixel line.
void Hud::on_draw_end() {
    double rw = eng().room_width(), rh = eng().room_height();
    Draw& d = eng().draw;
    // The strips share out the corners: the right one runs the full height, while the top and
    // bottom ones reach out to the left.
    d.rect(-kRoomMask, -kRoomMask, 1, rh, kBlack);
    d.rect(-kRoomMask, -kRoomMask, rw, 1, kBlack);
    d.rect(rw - 1, -kRoomMask, rw + kRoomMask, rh + kRoomMask, kBlack);
    d.rect(-kRoomMask, rh - 1, rw, rh + kRoomMask, kBlack);
}

void Hud::on_draw_overlay() {
    double w = g().width, h = g().height;
    const Globals& gl = g();
    // Touch controls need input mode 2 and a running game; mouse mode 1 together with an active
    // gamepad hides them.
    if (gl.input_mode == 2 && !truthy(gl.paused) && (gl.mouse_mode != 1 || gl.gp == -1))
        draw_touch_controls(w, h);
    if (truthy(gl.paused)) draw_pause_screen(w, h);
    // Drawn after the pause shade so that it isn't darkened; the checkpoint indicator comes last
    // because it lies on the band.
    draw_band(w);
    mark_checkpoints(w);
}

void Hud::draw_touch_controls(double w, double h) {
    Game& gm = game();
    Draw& d = eng().draw;
    SpriteId tc = gm.spr.touch_cons;
    // The keys let the level show through them a little, so they never hide a creature.
    allow_alpha(gm, 1);
    auto key = [&](double frame, double x, double y) {
        d.sprite(tc, frame, x, y, 1, 1, 0, kWhite, kTouchKeyAlpha);
    };
    struct Key {
        double x, y, glyph;
    };
    const Key bottom[] = {{64, h - 192, tc_walk_left},
                          {192, h - 192, tc_walk_right},
                          {w - 192, h - 192, tc_crawl},
                          {w - 320, h - 192, tc_jump}};
    // Plates first, then the glyphs on top of them.
    for (const Key& k : bottom) key(tc_plate, k.x, k.y);
    for (const Key& k : bottom) key(k.glyph, k.x, k.y);
    key(tc_plate, 64, 80);
    key(tc_pause, 64, 80);
    key(tc_plate, w - 192, 80);
    key(tc_zoom, w - 192, 80);
    Player* hero = the_player(gm);
    // The pick-up key appears only while the hero carries something or overlaps a holdable item.
    if (hero &&
        (truthy(hero->holding) || eng().place_meeting(*hero, hero->x, hero->y, par_holdable))) {
        key(tc_plate, w - 192, h - 320);
        key(tc_pick_up, w - 192, h - 320);
    }
    end_alpha(gm);
}

void Hud::draw_pause_screen(double w, double h) {
    Game& gm = game();
    const Globals& gl = g();
    const SpriteIds& spr = gm.spr;
    Draw& d = eng().draw;
    // The frozen level sinks back behind a half-clear shade, so the paused state reads at a
    // glance and the banner and buttons stand out; the band drawn after it stays bright.
    allow_alpha(gm, 1);
    d.rect(0, 0, w, h, kPauseShade, kPauseShadeAlpha);
    end_alpha(gm);
    TextStyle st;
    st.font = font_header;
    st.halign = HAlign::center;
    st.valign = VAlign::middle;
    st.xscale = st.yscale = 2;
    d.sprite_stretched(spr.banner, 0, w / 2 - 512, h / 2 - 48, 1024, 96);
    d.text(w / 2, h / 2, str_paused, st);

    st.font = font_menus;
    double by = h / 2 + kPauseButtonsDy;
    d.sprite(spr.touch_cons, tc_plate, w / 2 + kResumeButtonDx, by);
    d.sprite(spr.touch_cons, tc_resume, w / 2 + kResumeButtonDx, by);
    d.sprite(spr.touch_cons, tc_plate, w / 2 + kQuitButtonDx, by);
    d.sprite(spr.touch_cons, tc_quit, w / 2 + kQuitButtonDx, by);

    // The buttons above are drawn in every pause; the key hints below them need mouse mode 1 or an
    // active gamepad.
    if (!(gl.mouse_mode == 1 || gl.gp != -1)) return;
    double rx = w / 2 + 128, lx = w / 2 - 128, hy = h / 2 + 264;
    // Gamepad hints appear for an active gamepad in input mode 1, and also on Android without a
    // keyboard, even when no gamepad is active. Otherwise the hints are the keys P and Q.
    bool pad_hints =
        (gl.gp != -1 && gl.input_mode == 1) || (gm.os() == Os::android && !truthy(gl.has_kb));
    if (pad_hints) {
        d.sprite(spr.menu_button, kPadPlate, rx, hy);
        d.sprite(spr.menu_button, kPadPlate, lx, hy);
        // Type 1 gets symbol images, type 2 coloured letters, and other types, including 0 for no
        // gamepad, the same letters in the style's default colour.
        if (gl.gp_type == 1) {
            d.sprite(spr.input_icons, kGlyphCross, rx, hy, 2, 2);
            d.sprite(spr.input_icons, kGlyphTriangle, lx, hy, 2, 2);
        } else if (gl.gp_type == 2) {
            allow_alpha(gm, 1);
            st.color = kXboxGreen;
            d.text(rx, hy, "A", st);
            st.color = kXboxAmber;
            d.text(lx, hy, "Y", st);
            end_alpha(gm);
        } else {
            d.text(rx, hy, "A", st);
            d.text(lx, hy, "Y", st);
        }
    } else {
        d.sprite(spr.menu_button, kKeyPlate, rx, hy);
        d.sprite(spr.menu_button, kKeyPlate, lx, hy);
        d.text(rx, hy, "P", st);
        d.text(lx, hy, "Q", st);
    }
}

void Hud::draw_band(double w) {
    const Globals& gl = g();
    Draw& d = eng().draw;
    d.rect(0, 0, w, kBandHeight, kWhite);
    d.rect(0, kBandHeight, w, kBandHeight + kBandEdge, kBandEdgeInk);  // a firm lower edge
    d.sprite(game().spr.food, 0, 4, 4, kBandScale, kBandScale);
    TextStyle st;
    st.font = font_hud;
    st.color = kBlack;
    st.xscale = st.yscale = kBandScale;
    d.text(68, -1, number_text(gl.leaves) + " / " + number_text(gl.total_food), st);
    if (gl.oxygen != 100) {
        d.text(350, -1, "O", st);
        // The bar ends 10 px before the checkpoint icon's place. With w = 1280 and an icon offset
        // of 320, right is 950 and the bar 550 px long; oxygen 40 then fills 220 px, up to x =
        // 620.
        double right = w - checkpoint_icon_x - 10;
        d.rect(kBarLeft, kBarTop, right, kBarBottom, kBlack);
        // Clamped so the blue part can't leave the black bar; at zero nothing blue is drawn.
        double part = std::clamp(gl.oxygen / 100, 0.0, 1.0);
        if (part > 0)
            d.rect(kBarLeft, kBarTop, kBarLeft + (right - kBarLeft) * part, kBarBottom,
                   kOxygenBlue);
    }
}

// The checkpoint nearest to the hero, when it is within 120 px, is the marked one; its
// position is saved when the mark moves to it.
void Hud::mark_checkpoints(double w) {
    Game& gm = game();
    Instance* hero = eng().first(player);
    if (!hero) return;
    auto* near = static_cast<Checkpoint*>(eng().instance_nearest(hero->x, hero->y, checkpoint));
    // A checkpoint exactly 120 px away doesn't count. Leaving here keeps the old mark but hides
    // the indicator, which shows only while the hero is near.
    if (!near || std::hypot(near->x - hero->x, near->y - hero->y) >= kMarkDistance) return;
    Draw& d = eng().draw;
    d.sprite(gm.spr.check, 0, w - checkpoint_icon_x, 4, kBandScale, kBandScale);
    TextStyle st;
    st.font = font_hud;
    st.halign = HAlign::right;
    st.color = kBlack;
    st.xscale = st.yscale = kBandScale;
    st.sep = 24;
    st.wrap = w;
    d.text(w - 8, -5, str_checkpoint, st);
    // This method runs with each overlay draw, so the test of the old mark limits the save to the
    // moment the mark moves. It must come before the loop below, which clears that mark. The
    // tutorial profile moves the mark without saving.
    if (!truthy(near->mark) && g().profile != kTutorialProfile) {
        SaveStore& s = gm.saves;
        s.open_savefile(SaveStore::file_name(g().profile));
        s.save_write_number("Savefile", "X", near->x);
        s.save_write_number("Savefile", "Y", near->y);
        s.close_savefile(1);
    }
    // Marks and sprites are cleared first and the near one is set afterwards, which leaves a
    // single mark for marked_checkpoint to find.
    for (Instance* i : eng().list(checkpoint)) {
        static_cast<Checkpoint*>(i)->mark = 0;
        i->sprite_index = gm.spr.checkpoint;
    }
    near->mark = 1;
    near->sprite_index = gm.spr.checkpoint_on;
}

void Hud::visit_fields(FieldVisitor& v) {
    v.field("view_zoom", view_zoom);
    v.field("str_checkpoint", str_checkpoint);
    v.field("str_paused", str_paused);
    v.field("checkpoint_icon_x", checkpoint_icon_x);
}

}  // namespace qm
