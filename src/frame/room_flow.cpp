#include "frame/room_flow.hpp"

#include <algorithm>

#include "frame/capabilities.hpp"
#include "menus/menu_hooks.hpp"

namespace qm {

void quit_game(Game& game) {
    game.eng.end_program();
}

void navigate_back(Game& game) {
    if (message_is_open(game)) {
        close_message(game);
    } else if (!game.in_room(room_main_menu)) {
        game.goto_room(room_main_menu);
    } else if (device_can_quit_game(game)) {
        quit_game(game);
    }
}

// Ids 0 to 99, and any above them: a room with more than a hundred crumbling platforms
// would otherwise leave systems behind that go on drawing in the next room.
void destroy_particles(Game& game) {
    Particles& p = game.eng.particles;
    p.destroy_range(0, std::max(99, p.highest_id()));
}

void allow_alpha(Game& game, double on) {
    game.eng.draw.blend = on > 0.5;
}

void end_alpha(Game& game) {
    if (!game.in_room(room_after_hours)) allow_alpha(game, 0);
}

}  // namespace qm
