// The pause: the hero frozen and hidden, hazards, seeds, items and drops switched off, the
// ambient sounds paused, and the HUD's pause screen with resume and quit to the menu.
#pragma once

#include "frame/game.hpp"

namespace qm {

void pause_game(Game& game);
void unpause_game(Game& game);

// The pause screen's two buttons: squares of kPauseButtonSide overlay pixels whose top-left
// corners lie this far right of and below the screen's centre (the HUD draws them there).
inline constexpr double kPauseButtonSide = 128;
inline constexpr double kResumeButtonDx = 64, kQuitButtonDx = -192, kPauseButtonsDy = 100;

// Whether an overlay point lies on one of the two buttons; their edges are outside.
bool in_resume_area(const Globals& g, double x, double y);
bool in_quit_area(const Globals& g, double x, double y);

}  // namespace qm
