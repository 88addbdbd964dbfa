#include "input/input_modes.hpp"

namespace qm {

namespace {

// Writes a changed mode into the "General" section of save file 0.
void store_setting(Game& game, const char* key, double value) {
    SaveStore& s = game.saves;
    s.open_savefile(SaveStore::file_name(0));
    s.save_write_number("General", key, value);
    s.close_savefile(1);
}

}  // namespace

void change_input_mode(Game& game, double mode) {
    if (game.g.input_mode == mode) return;
    store_setting(game, "InputMode", mode);
    game.g.input_mode = mode;
}

// The mode is stored when it differs from the one in save file 0, not only from the one in
// play: the tracker sets mouse mode 0 without storing it when the pointer is pressed, and
// the click that skips the intro (or the HUD's left-button rule) must still store it.
void change_mouse_mode(Game& game, double mode) {
    Globals& g = game.g;
    if (g.mouse_mode == mode && g.stored_mouse_mode == mode) return;
    if (g.stored_mouse_mode != mode) store_setting(game, "MouseMode", mode);
    g.stored_mouse_mode = mode;
    g.mouse_mode = mode;
}

}  // namespace qm
