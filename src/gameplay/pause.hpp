// The pause: the hero frozen and hidden, hazards, seeds, items and drops switched off, the
// ambient sounds paused, and the HUD's pause screen with resume and quit to the menu.
#pragma once

#include "frame/game.hpp"

namespace qm {

void pause_game(Game& game);
void unpause_game(Game& game);

// The pause screen's two buttons, in overlay pixels; open on every side.
bool in_resume_area(const Globals& g, double x, double y);
bool in_quit_area(const Globals& g, double x, double y);

}  // namespace qm
