#include "input/input_modes.hpp"

namespace qm {

void change_input_mode(Game& game, double mode) { game.g.input_mode = mode; }
void change_mouse_mode(Game& game, double mode) { game.g.mouse_mode = mode; }

}  // namespace qm
