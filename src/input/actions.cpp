#include "input/actions.hpp"

namespace qm {

int key_code_for(const Game& game, int desktop, int android) {
    return game.eng.host().os() == Os::android ? android : desktop;
}
bool role_held(Game&, int, Role) { return false; }
bool role_pressed(Game&, int, Role) { return false; }
bool role_released(Game&, int, Role) { return false; }
double role_axis(Game&, int, Role) { return 0; }
bool walk_left_held(Game&, bool) { return false; }
bool walk_right_held(Game&, bool) { return false; }
bool jump_held(Game&, bool) { return false; }
bool jump_pressed(Game&, bool) { return false; }
bool crawl_held(Game&, bool) { return false; }
bool move_up_held(Game&) { return false; }
bool move_down_held(Game&) { return false; }
bool pick_up_pressed(Game&, bool) { return false; }
bool zoom_view_fired(Game&, bool) { return false; }
bool pause_released(Game&, bool) { return false; }
bool resume_released(Game&, bool) { return false; }
bool quit_to_menu_released(Game&) { return false; }
bool menu_confirm_pressed(Game&) { return false; }
bool menu_confirm_released(Game&) { return false; }
bool menu_confirm_hero_released(Game&) { return false; }
bool menu_back_keys_released(Game&) { return false; }
bool menu_back_pad_released(Game&) { return false; }
bool cursor_left_held(Game&) { return false; }
bool cursor_right_held(Game&) { return false; }
bool cursor_up_held(Game&) { return false; }
bool cursor_down_held(Game&) { return false; }
bool skip_intro_keys_released(Game& game) {
    Input& in = game.eng.input;
    for (int code : {77, 80, 13, 8, 32, 90, 88})
        if (in.key_released(code)) return true;
    return false;
}
bool any_pad_button_released(Game&) { return false; }
bool quit_game_released(Game& game) {
    Input& in = game.eng.input;
    return in.key_released(27) || in.key_released(8);
}
bool left_released(Game& game) { return game.eng.input.pointer_released(0); }
bool left_held(Game& game) { return game.eng.input.pointer_held(0); }

}  // namespace qm
