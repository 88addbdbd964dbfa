// How the game gets from room to room, and the small routines every room relies on.
#pragma once

#include "frame/game.hpp"

namespace qm {

// Ends the program (offered only where the device can quit).
void quit_game(Game& game);
// The Back/Escape rule of the menus.
void navigate_back(Game& game);
// Destroys every particle type and system (ids 0 to 99 and any above).
void destroy_particles(Game& game);
// Alpha blending of drawing on (1) or off (0).
void allow_alpha(Game& game, double on);
// Blending back off after translucent drawing, except in room after_hours where it stays on.
void end_alpha(Game& game);

}  // namespace qm
