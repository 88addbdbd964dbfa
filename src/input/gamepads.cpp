#include "input/gamepads.hpp"

namespace qm {

void remap_gamepads(Game&) {}
void gamepad_watch(Game&) {}
void set_gp_type(Game& game) { game.g.gp_type = 0; }
bool using_xb_controller(Game&, int) { return false; }
bool using_ps_controller(Game&, int) { return false; }
void set_pad_loss_pause(Game&, void (*)(Game&)) {}

}  // namespace qm
