#include "input/input_modes.hpp"

namespace qm {

void change_input_mode(Game& game, double mode) {
    if (game.g.input_mode == mode) return;
    game.saves.write_setting("InputMode", mode);
    game.g.input_mode = mode;
}

// The mode is stored when it differs from the one in save file 0, not only from the one in
// play: the tracker sets mouse mode 0 without storing it when the pointer is pressed, and
// the click that skips the intro (or the HUD's left-button rule) must still store it.
void change_mouse_mode(Game& game, double mode) {
    Globals& g = game.g;
    if (g.mouse_mode == mode && g.stored_mouse_mode == mode) return;
    if (g.stored_mouse_mode != mode) game.saves.write_setting("MouseMode", mode);
    g.stored_mouse_mode = mode;
    g.mouse_mode = mode;
}

}  // namespace qm
