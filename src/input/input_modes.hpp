// The input mode (0 keyboard, 1 gamepad, 2 touch) and the mouse mode (1 cursor, 0 mouse,
// -1 not yet known), stored in save file 0 when they really change.
#pragma once

#include "frame/game.hpp"

namespace qm {

// Sets the mode; only a real change writes "InputMode" / "MouseMode" into save file 0.
void change_input_mode(Game& game, double mode);
void change_mouse_mode(Game& game, double mode);

}  // namespace qm
