/*
 * Starts the game and plays the intro room, from saved settings through to the main menu. The
 * game-start handler loads the volumes, window mode and language into the globals and sets the bug
 * walking; the room-start handler then halts everything if the language is still unanswered, and
 * intro_restart_walk sets it going again. After that the scene runs on collisions and timers: the
 * bug's collision sends the figure left, and the figure's own step starts both walking right once
 * it is far enough behind. A skip only shortens the leave timer, so the timer handler is the one
 * way to the menu here.
 */
#include "frame/intro_bug.hpp"

#include <algorithm>
#include <cmath>

#include "audio/sounds.hpp"
#include "frame/capabilities.hpp"
#include "frame/global_controller.hpp"
#include "frame/room_flow.hpp"
#include "frame/screen.hpp"
#include "input/actions.hpp"
#include "input/input_modes.hpp"
#include "menus/menu_hooks.hpp"

namespace qm {

namespace {

// A missing volume counts as 1, and the result is held to 0 to 1 in steps of a tenth: 0.47 becomes
// 4.7, rounds to 5 and gives 0.5.
double read_volume(SaveStore& s, const char* key) {
    double v = std::clamp(s.read_number("General", key, 1), 0.0, 1.0);
    return std::round(v * 10) / 10;
}

// Shows a quarter of the logical screen in each direction, centred on the room: at width 1280 the
// view is 320 wide and starts 160 left of the middle. It is set again every step, so a changed
// screen size is picked up.
void place_intro_camera(Game& game) {
    View& v = game.eng.views[0];
    v.w = v.port_w = game.g.width / 4;
    v.h = v.port_h = game.g.height / 4;
    v.x = game.eng.room_width() / 2 - v.w / 2;
    v.y = game.eng.room_height() / 2 - v.h / 2;
}

}  // namespace

void IntroBug::on_create() {
    screen_size(game());
    timer[kTimerLeave] = kIntroFrames;
    if (game().os() == Os::win8native) {
        Host& h = eng().host();
        const std::string& site = game().build.web_host;
        h.add_settings_charm("Privacy Policy Webpage", site + "/other/privacy.html");
        h.add_settings_charm("Developer Website", site + "/index.html");
        h.share_screenshot("Screenshot", "Share a screenshot of the game.");
        h.share_url(site + "/qlr", "Game Webpage", "Share the game's webpage.");
    }
}

// The start-up sequence.
void IntroBug::on_game_start() {
    Game& gm = game();
    Globals& G = g();
    Engine& e = eng();
    G.leafies = 0;
    G.paused = 0;
    G.level_already_finished = 0;
    G.touch_key_last = -1;
    e.host().set_double_tap_right_click(false);
    allow_alpha(gm, 0);
    e.audio().listener_orientation(0, -1, 0, 0, 0, -1);
    e.audio().listener_position(e.room_width() / 2, e.room_height() / 2, 0);
    e.audio().use_linear_distance_model();
    G.playing_bonus = 0;

    SaveStore& s = gm.saves;
    s.open_savefile(SaveStore::file_name(0));
    G.fx_volume = read_volume(s, "fx_volume");
    G.ambience_volume = read_volume(s, "ambience_volume");
    if (device_is_windowed(gm)) {
        // The window's present mode is the fallback, so without a saved choice nothing changes.
        double fs = s.read_number("General", "Fullscreen", e.window().fullscreen() ? 1 : 0);
        if (gm.os() == Os::linux) {
            // On Linux the mode waits in was_fullscreen until the timer applies it a frame later;
            // elsewhere it is set at once.
            was_fullscreen = fs;
            timer[kTimerFullscreen] = 1;
        } else {
            e.window().set_fullscreen(truthy(fs));
        }
    }
    // Rounded and held to -1, 0 or 1, so a stored 7 counts as 1. -1 means not asked yet and makes
    // on_room_start open the question.
    G.is_spanish = std::clamp(std::round(s.read_number("General", "Lang", -1)), -1.0, 1.0);
    if (gm.os() == Os::android) e.host().android_set_language(static_cast<int>(G.is_spanish));
    s.close_savefile(0);

    set_volume(gm);
    G.gp = -1;
    e.create(global_controller, 0, 0);
    if (device_can_have_custom_cursor(gm)) e.window().show_system_cursor(false);
    G.cursorx = G.width / 2;
    G.cursory = G.height / 2;
    e.frame_image = false;
    hspeed = kIntroWalk;
    place_intro_camera(gm);
}

// Needs is_spanish from on_game_start and undoes the walk speed set there, so it has to run after
// it.
void IntroBug::on_room_start() {
    if (g().is_spanish != -1) return;
    open_language_question(game());
    timer[kTimerLeave] = -1;
    hspeed = 0;
    visible = false;
    eng().each(intro, [](Instance& f) { f.visible = false; });
}

void IntroBug::on_step() {
    Game& gm = game();
    bool dialog = message_is_open(gm);
    // While the dialog is open no input may skip the intro, or the release that answers the
    // question could also leave the room.
    if (!dialog && left_released(gm)) {
        change_mouse_mode(gm, 0);
        timer[kTimerLeave] = 1;
    }
    // Started again whenever it has run out, so the sound lasts as long as the bug moves.
    if (hspeed != 0 && g().fx_volume > 0 && !eng().audio().is_playing(snd_intro_bug))
        play_effect_at(gm, snd_intro_bug, x, y);
    place_intro_camera(gm);
    if (!dialog && eng().input.pad_supported() && any_pad_button_released(gm)) {
        change_mouse_mode(gm, 1);
        timer[kTimerLeave] = 1;
    }
    if (!dialog && skip_intro_keys_released(gm)) timer[kTimerLeave] = 1;
    if (dialog && device_can_quit_game(gm) && quit_game_released(gm)) quit_game(gm);
}

void IntroBug::on_timer(int n) {
    if (n == kTimerLeave) {
        game().goto_room(room_main_menu);
    } else if (n == kTimerLaugh) {
        if (g().fx_volume > 0) play_effect(game(), snd_intro_lauph);
    } else if (n == kTimerFullscreen) {
        eng().window().set_fullscreen(truthy(was_fullscreen));
    }
}

const std::vector<KindId>& IntroBug::collision_partners() const {
    static const std::vector<KindId> partners{intro};
    return partners;
}

// No check of the kind is needed, as intro is the only partner. The bug stands still from here
// until IntroFigure::on_step restarts it.
void IntroBug::on_collision(Instance& other) {
    other.y -= 8;
    other.hspeed = -kIntroWalk;
    hspeed = 0;
    image_speed = 0;
    if (g().fx_volume > 0) play_effect(game(), snd_intro_lift_up);
    timer[kTimerLaugh] = 30;
}

void IntroBug::visit_fields(FieldVisitor& v) {
    v.field("was_fullscreen", was_fullscreen);
}

void IntroFigure::on_step() {
    Instance* bug = eng().first(intro_bug);
    // With the bug at x 100, the figure turns back once it is left of 74. Both then move at the
    // same speed, so the gap holds and setting the speeds again each frame changes nothing.
    if (bug && x < bug->x - 26) {
        bug->hspeed = kIntroWalk;
        bug->image_speed = 1;
        hspeed = kIntroWalk;
    }
}

// Reverses what on_room_start did for the question: the full 200 frames, the walk and the
// visibility of both figures.
void intro_restart_walk(Game& game) {
    game.eng.each(intro_bug, [](Instance& b) {
        b.timer[IntroBug::kTimerLeave] = kIntroFrames;
        b.hspeed = kIntroWalk;
        b.visible = true;
    });
    game.eng.each(intro, [](Instance& f) { f.visible = true; });
}

}  // namespace qm
