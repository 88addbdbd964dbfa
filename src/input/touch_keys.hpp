// The on-screen touch keys: rectangles in overlay pixels with held, pressed and released per
// finger (the first three fingers count). The key tables live in the globals (touch_key_*).
//
// The keys belong to the hero: its field touch_buttons_activated says whether the seven keys
// are in place for it. This module reaches that field through one small lookup that the
// hero's code installs in the game when it registers the `player` kind:
//
//     set_touch_buttons_flag(game, &my_lookup);   // double* my_lookup(Game&)
//
// The lookup answers the address of the hero's touch_buttons_activated, or nullptr when no
// hero is in the room. Until one is installed there is no hero, and enable_touch_buttons does
// nothing.
#pragma once

#include "frame/game.hpp"

namespace qm {

// Touch key ids.
enum TouchKey : int {
    touch_walk_left,
    touch_walk_right,
    touch_crawl,
    touch_jump,
    touch_pick_up,
    touch_pause,
    touch_zoom_view
};
inline constexpr int kHeroTouchKeys = 7;

using TouchFlagLookup = double* (*)(Game&);
// Installs the hero's lookup (nullptr removes it); returns the one installed before.
TouchFlagLookup set_touch_buttons_flag(Game& game, TouchFlagLookup lookup);
// The hero's touch_buttons_activated, or nullptr when there is no hero.
double* touch_buttons_flag(Game& game);

// Stores a key's rectangle, clears its finger states and marks it present; returns id. An id
// outside the table is ignored (nothing is stored) and returned as it is.
double touch_key_add(Globals& g, double left, double top, double width, double height, int id);
// The point lies on a present key (all four edges belong to it).
bool touch_key_hit(const Globals& g, int id, double x, double y);
// Any of fingers 0 to 2 holds the key / came onto it this frame / left it this frame.
bool touch_key_check(const Globals& g, int id);
bool touch_key_check_pressed(const Globals& g, int id);
bool touch_key_check_released(const Globals& g, int id);
// Marks every key up to touch_key_last as not present (touch_key_last stays).
void touch_key_delete_all(Globals& g);
// Advances every key's state by one frame from pointers 0 to 2.
void touch_key_tick(Game& game);
// Adds (flag 1, in touch mode) or removes (flag 0) the hero's seven keys.
void enable_touch_buttons(Game& game, double flag);

}  // namespace qm
