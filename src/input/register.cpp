/*
 * Registers the InputModeTracker kind with the game, passing -1 alongside it.
 */
#include "frame/object.hpp"
#include "input/input_mode.hpp"

namespace qm {

void register_input_kinds(Game& game) { register_kind<InputModeTracker>(game, -1); }

}  // namespace qm
