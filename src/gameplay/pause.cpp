/*
 * Freezes the room and sets it going again. pause_game and unpause_game make the one-time changes
 * around g.paused, while paused_frame holds the hero still, keeps the frozen kinds off and reads
 * the two buttons. A player's request goes through a timer; a suspended host or an unplugged
 * keyboard pauses at once.
 */
#include "gameplay/pause.hpp"

#include "audio/sounds.hpp"
#include "gameplay/cloud.hpp"
#include "gameplay/player.hpp"
#include "gameplay/sky.hpp"
#include "input/actions.hpp"
#include "input/touch_keys.hpp"

namespace qm {

namespace {

// What the pause switches off in every paused frame and back on when it ends.
constexpr KindId kFrozenKinds[] = {par_hazerd, dandelion_seed, par_holdable, water_drop};

void destroy_cursors(Game& game) {
    for (Instance* m : game.eng.list(mouse)) game.eng.destroy(*m);
}

// On a 1280 by 720 overlay the centre is 640, 360, so the resume square spans x 704 to 832 and the
// quit square x 448 to 576, both y 460 to 588.
bool in_pause_button(const Globals& g, double dx, double x, double y) {
    double cx = g.width / 2, cy = g.height / 2;
    return x > cx + dx && x < cx + (dx + kPauseButtonSide) && y > cy + kPauseButtonsDy &&
           y < cy + (kPauseButtonsDy + kPauseButtonSide);
}

}  // namespace

bool in_resume_area(const Globals& g, double x, double y) {
    return in_pause_button(g, kResumeButtonDx, x, y);
}

bool in_quit_area(const Globals& g, double x, double y) {
    return in_pause_button(g, kQuitButtonDx, x, y);
}

void pause_game(Game& game) {
    Engine& e = game.eng;
    game.g.paused = 1;
    if (game.g.mouse_mode != 1) e.create(mouse, 0, 0);
    enable_touch_buttons(game, 0);
    ambience_pause(game);
    for (Instance* c : e.list(cloud)) c->hspeed = 0;
    for (Instance* c : e.list(checkpoint)) c->image_speed = 0;
    if (game.in_room(room_after_hours)) sky_rain_pause(game, true);
}

void unpause_game(Game& game) {
    Engine& e = game.eng;
    game.g.paused = 0;
    for (KindId k : kFrozenKinds) e.activate_kind(k);
    // The kinds were just switched on across the whole room, so the hero must stop relying on its
    // active square until the next refresh.
    if (Player* hero = the_player(game)) hero->active_set_widened();
    destroy_cursors(game);
    enable_touch_buttons(game, 1);
    ambience_resume(game);
    // pause_game only zeroes the clouds' speed, so this depends on old_hspeed still holding the
    // earlier one.
    for (Instance* c : e.list(cloud)) c->hspeed = static_cast<Cloud*>(c)->old_hspeed;
    for (Instance* c : e.list(checkpoint)) c->image_speed = 1;
    if (game.in_room(room_after_hours)) sky_rain_pause(game, false);
}

// The pause action released, or while paused the resume action: toggles one frame later.
void Player::pause_request() {
    Game& gm = game();
    if (pause_released(gm, touch()) || (truthy(g().paused) && resume_released(gm, touch())))
        timer[kTimerPause] = 1;
}

void Player::paused_frame() {
    Game& gm = game();
    Engine& e = eng();
    if (g().mouse_mode == 1) destroy_cursors(gm);
    // Undoes any move since the previous frame; the zeroed speeds and gravity keep the motion step
    // from adding another.
    x = xprevious;
    y = yprevious;
    visible = false;
    hspeed = 0;
    vspeed = 0;
    gravity = 0;
    // Repeated in every paused frame because the hero's refresh timer can switch instances near it
    // back on during a pause.
    for (KindId k : kFrozenKinds) e.deactivate_kind(k);
    double px = e.input.pointer_x(0), py = e.input.pointer_y(0);
    bool released = left_released(gm);
    if (released && in_resume_area(g(), px, py)) {
        unpause_game(gm);
    } else if (quit_to_menu_released(gm) || (released && in_quit_area(g(), px, py))) {
        timer[kTimerQuit] = 2;
    }
}

// The system sent the game to the background.
void Player::host_suspend() {
    if (eng().suspend_reported() && !truthy(g().paused)) pause_game(game());
}

// Unplugging the hardware keyboard of an Android device pauses a game played with keys.
void Player::keyboard_watch() {
    Game& gm = game();
    bool k = eng().host().android_keyboard();
    // Only the change from connected to absent pauses; a device that never had a keyboard would
    // otherwise be paused at every check.
    if (truthy(keyboard_was_connected) && !k) {
        if (!truthy(g().paused) && g().input_mode == 0) pause_game(gm);
        keyboard_was_connected = 0;
    } else if (k) {
        keyboard_was_connected = 1;
    }
    timer[kTimerKeyboard] = hero_tuning::kKeyboardEvery;
}

// g.paused is left at 1, which on_room_end needs in order to skip touch keys the pause has
// removed; the next hero's on_create clears it.
void Player::quit_to_menu() {
    Game& gm = game();
    gm.goto_room(gm.in_room(room_game) || gm.in_room(room_tutorial) ? room_main_menu
                                                                    : room_bonus_levels);
    g().playing_bonus = 0;
    ambience_quit_to_menu(gm);
}

}  // namespace qm
