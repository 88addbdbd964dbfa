#include "input/touch_keys.hpp"

namespace qm {

double touch_key_add(Globals&, double, double, double, double, int id) { return id; }
bool touch_key_hit(const Globals&, int, double, double) { return false; }
bool touch_key_check(const Globals&, int) { return false; }
bool touch_key_check_pressed(const Globals&, int) { return false; }
bool touch_key_check_released(const Globals&, int) { return false; }
void touch_key_delete_all(Globals&) {}
void touch_key_tick(Game&) {}
void enable_touch_buttons(Game&, double) {}

}  // namespace qm
