/*
 * Leaves the tutorial for the chosen save or the main menu and records its completion.
 */
#include "gameplay/tutorial_hooks.hpp"

#include "frame/global_controller.hpp"

namespace qm {

void complete_tutorial(Game& game) {
    GlobalController* gc = the_controller(game);
    double next = gc ? gc->save_file_to_start : -1;
    if (next == -1) {
        game.goto_room(room_main_menu);
    } else {
        game.goto_room(room_game);
        game.g.profile = next;
    }
    // Uses the fixed tutorial profile, since g.profile may already name the next save.
    SaveStore& s = game.saves;
    s.open_savefile(SaveStore::file_name(kTutorialProfile));
    s.save_write_number("Savefile", "TutorialComplete", 1);
    s.close_savefile(1);
}

}  // namespace qm
