// Gamepad selection and mapping: the per-slot role table, the active pad and its type.
#pragma once

#include <string>

#include "frame/game.hpp"

namespace qm {

// A stick beyond this (either way) selects a pad and switches to gamepad mode.
inline constexpr double kPadStickSelect = 0.35;
// Button thresholds set when a pad is selected: PlayStation-style pads' analog triggers count
// early, every other pad's at half travel.
inline constexpr double kPsTriggerThreshold = 0.13;
inline constexpr double kPadTriggerThreshold = 0.5;

// A stick of the slot is beyond limit either way: the left stick, on macOS also the right.
bool pad_stick_beyond(Game& game, int slot, double limit);

// The layer's standard identifier of a role (pad_face1 .. pad_axisrv).
int standard_control(Role r);

// Rebuilds the role table (run by the input-mode tracker at the start of every frame).
void remap_gamepads(Game& game);
// The global controller's gamepad watch: pause on pad loss, then active-pad selection, then
// old_gpd.
void gamepad_watch(Game& game);
void set_gp_type(Game& game);
bool using_xb_controller(Game& game, int slot);
bool using_ps_controller(Game& game, int slot);

// Runs the pause routine when the active pad is lost during play. The hero's pause code
// installs it in the game (nullptr removes it); until then nothing happens. It runs only while
// a hero exists and the game is not paused.
void set_pad_loss_pause(Game& game, void (*pause)(Game&));

}  // namespace qm
