// Gamepad selection and mapping: the per-slot role table, the active pad and its type.
#pragma once

#include <string>

#include "frame/game.hpp"

namespace qm {

// Rebuilds the role table (run by the input-mode tracker at the start of every frame).
void remap_gamepads(Game& game);
// The global controller's gamepad watch: pause on pad loss, then active-pad selection.
void gamepad_watch(Game& game);
void set_gp_type(Game& game);
bool using_xb_controller(Game& game, int slot);
bool using_ps_controller(Game& game, int slot);

// Runs the pause routine when the active pad is lost during play. The hero's pause code
// installs it; until then nothing happens.
void set_pad_loss_pause(Game& game, void (*pause)(Game&));

}  // namespace qm
