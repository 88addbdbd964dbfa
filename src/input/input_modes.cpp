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

void change_mouse_mode(Game& game, double mode) {
    if (game.g.mouse_mode == mode) return;
    store_setting(game, "MouseMode", mode);
    game.g.mouse_mode = mode;
}

}  // namespace qm
