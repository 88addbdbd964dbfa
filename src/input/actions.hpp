// The game actions and what triggers them. Nothing else in the game reads a key or a gamepad
// button (apart from the device scans of the input-mode tracker and the gamepad selection).
//
// `touch` says whether the hero's touch keys are in place (its touch_buttons_activated); touch
// keys count only then. Gamepad inputs come from the active pad `gp` through the role table;
// with `gp` -1 no pad input counts (except for skipping the intro, which reads every pad).
// The inputs of one action are or-ed. Walk left beats walk right and jump beats crawl: the
// losing action reads false while the winner is held.
//
// The conditions around an action (while paused, not while paused, over a button, touching an
// item, in cursor mode, not in the main menu) are the reader's to test.
#pragma once

#include "frame/game.hpp"

namespace qm {

// A stick beyond this walks (left_x) and moves the menu cursor; beyond kStickClimb it moves up
// or down (left_y). Both compare strictly.
inline constexpr double kStickWalk = 0.35;
inline constexpr double kStickClimb = 0.6;

// Key code of a key on the running system (Android codes on Android, else desktop codes).
int key_code_for(const Game& game, int desktop, int android);

// Role reads of a pad slot through the role table (-1 roles never fire).
bool role_held(Game& game, int slot, Role r);
bool role_pressed(Game& game, int slot, Role r);
bool role_released(Game& game, int slot, Role r);
double role_axis(Game& game, int slot, Role r);

// Play.
bool walk_left_held(Game& game, bool touch);
bool walk_right_held(Game& game, bool touch);
bool jump_held(Game& game, bool touch);
bool jump_pressed(Game& game, bool touch);  // the thread jump
bool crawl_held(Game& game, bool touch);
bool move_up_held(Game& game);    // gamepad only
bool move_down_held(Game& game);  // gamepad only
bool pick_up_pressed(Game& game, bool touch);
bool zoom_view_fired(Game& game, bool touch);  // keys pressed; gamepad and touch released
bool pause_released(Game& game, bool touch);
bool resume_released(Game& game, bool touch);  // the pause inputs and button_a
bool quit_to_menu_released(Game& game);

// Menus.
bool menu_confirm_pressed(Game& game);  // keys and the active pad
bool menu_confirm_held(Game& game);
bool menu_confirm_released(Game& game);
bool menu_confirm_hero_released(Game& game);
bool menu_back_keys_released(Game& game);
bool menu_back_pad_released(Game& game);  // select or button_b of the active pad
// Cursor-move keys held, per direction (opposite directions do not exclude each other).
bool cursor_left_held(Game& game);
bool cursor_right_held(Game& game);
bool cursor_up_held(Game& game);
bool cursor_down_held(Game& game);

// Intro.
bool skip_intro_keys_released(Game& game);
bool any_pad_button_released(Game& game);  // every slot, every button, highest first
// Only where the device may end the game.
bool quit_game_released(Game& game);

// The input-mode tracker's keyboard scan: a key that switches to keyboard mode is held.
bool keyboard_mode_key_held(Game& game);

// The left button of pointer 0 (the mouse, or the first finger).
bool left_released(Game& game);
bool left_held(Game& game);

}  // namespace qm
