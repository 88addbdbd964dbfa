// What the hero asks of the tutorial.
#pragma once

#include "frame/game.hpp"

namespace qm {

// The save profile the tutorial is played in: eating, deliveries and checkpoints are not
// saved there, and its save file records only whether the tutorial was completed.
inline constexpr double kTutorialProfile = 7;

// The tutorial's last food was eaten: on to the main menu, or into the save file the player
// was about to start, and the completion recorded in save file 7.
void complete_tutorial(Game& game);

}  // namespace qm
