// The hero's creation, its timers, room start and end, and the activation refresh.
#include "gameplay/player.hpp"

#include <algorithm>
#include <cmath>

#include "frame/screen.hpp"
#include "gameplay/hud.hpp"
#include "gameplay/level_progress.hpp"
#include "gameplay/pause.hpp"
#include "gameplay/tutorial_hooks.hpp"
#include "input/touch_keys.hpp"

namespace qm {

using namespace hero_tuning;

namespace {

// The kinds the activation refresh never switches off. The blocks' two forms belong with
// the rafts and meteorites that stay awake: a raft far from the hero turns at its
// turning blocks and a meteorite rests on a block, so those must not sleep under them.
constexpr KindId kAlwaysActive[] = {
    block,  block_collide, block_bug_collide, checkpoint, sky,       cloud,     hud,
    thread, mouse,         global_controller, leaf,       meteorite, input_mode};
}  // namespace

Player* the_player(Game& game) {
    return static_cast<Player*>(game.eng.first(player));
}

void Player::on_create() {
    image_speed = 0;
    gravity = kGravity;
    friction = kFriction;
    holding = 0;
    jump = 0;
    playing_sound = 0;
    timer[kTimerRefresh] = kRefreshEvery;
    g().paused = 0;
    restore_start_position();
    touch_buttons_activated = 0;
    enable_touch_buttons(game(), 1);
    bee = Ref{};
    g().oxygen = 100;
    if (game().os() == Os::android) {
        keyboard_was_connected = eng().host().android_keyboard() ? 1 : 0;
        timer[kTimerKeyboard] = kKeyboardEvery;
    } else {
        keyboard_was_connected = 0;
    }
    to_hold = Ref{};
    left = right = up = down = jump_up = jump_down = 0;
}

// The hero starts at the checkpoint last marked in this profile, brought inside the room; a
// point inside the ground or a hazard falls back to where the level placed it.
void Player::restore_start_position() {
    SaveStore& s = game().saves;
    s.open_savefile(SaveStore::file_name(g().profile));
    double sx = s.read_number("Savefile", "X", 0);
    if (sx != 0 && g().profile != kTutorialProfile) {
        double rw = eng().room_width(), rh = eng().room_height();
        x = std::round(std::clamp(sx, 1.0, std::max(1.0, rw - 1)));
        y = std::round(std::clamp(s.read_number("Savefile", "Y", 0), 1.0, std::max(1.0, rh - 1)));
        if (eng().place_meeting(*this, x, y, par_solid) ||
            eng().place_meeting(*this, x, y, par_hazerd)) {
            x = xstart;
            y = ystart;
        }
    }
    s.close_savefile(0);
}

void Player::on_room_start() {
    if (!truthy(g().playing_bonus)) load_profile(game());
    screen_size(game());
}

// A paused game has removed the touch keys already.
void Player::on_room_end() {
    if (!truthy(g().paused) && g().input_mode == 2) touch_key_delete_all(g());
}

void Player::on_timer(int n) {
    switch (n) {
        case kTimerEnding:
            game().goto_room(room_animation_1);
            break;
        case kTimerRefresh:
            activation_refresh();
            timer[kTimerRefresh] = kRefreshEvery;
            break;
        case kTimerQuit:
            quit_to_menu();
            break;
        case kTimerKeyboard:
            keyboard_watch();
            break;
        case kTimerPause:
            if (!truthy(g().paused))
                pause_game(game());
            else
                unpause_game(game());
            break;
        case kTimerPickUp:
            pick_up_toggle();
            break;
        default:
            break;
    }
}

void Player::on_user_event(int n) {
    if (n == 0) activation_refresh();
}

// Everything but a square a little larger than the view around the hero is switched off;
// the square is as tall as the view is wide.
void Player::activation_refresh() {
    Engine& e = eng();
    double w = g().width / hud_zoom(game());
    double left = x - w / 2 - kActiveMargin, top = y - w / 2 - kActiveMargin;
    double side = w + 2 * kActiveMargin;
    e.deactivate_all(this);
    e.activate_region(left, top, side, side);
    for (KindId k : kAlwaysActive) e.activate_kind(k);
    active_square_ = Box{left, top, left + side, top + side};
    narrowed_ = true;
}

const std::vector<KindId>& Player::collision_partners() const {
    static const std::vector<KindId> partners{par_solid,        par_hazerd, par_holdable,
                                              dandelion_seed,   ladybug,    old_platform,
                                              big_old_platform, food};
    return partners;
}

void Player::visit_fields(FieldVisitor& v) {
    v.field("left", left);
    v.field("right", right);
    v.field("up", up);
    v.field("down", down);
    v.field("jump_up", jump_up);
    v.field("jump_down", jump_down);
    v.field("jump", jump);
    v.field("holding", holding);
    v.field("to_hold", to_hold);
    v.field("playing_sound", playing_sound);
    v.field("bee", bee);
    v.field("keyboard_was_connected", keyboard_was_connected);
    v.field("touch_buttons_activated", touch_buttons_activated);
}

}  // namespace qm
