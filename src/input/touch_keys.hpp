// The on-screen touch keys: rectangles in overlay pixels with held, pressed and released per
// finger (the first three fingers count).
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

double touch_key_add(Globals& g, double left, double top, double width, double height, int id);
bool touch_key_hit(const Globals& g, int id, double x, double y);
bool touch_key_check(const Globals& g, int id);
bool touch_key_check_pressed(const Globals& g, int id);
bool touch_key_check_released(const Globals& g, int id);
void touch_key_delete_all(Globals& g);
// Advances every key's state by one frame from pointers 0 to 2.
void touch_key_tick(Game& game);
// Adds (flag 1, in touch mode) or removes (flag 0) the hero's seven keys.
void enable_touch_buttons(Game& game, double flag);

}  // namespace qm
