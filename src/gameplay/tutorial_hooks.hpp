// What the hero asks of the tutorial.
#pragma once

#include "frame/game.hpp"

namespace qm {

// The tutorial's last food was eaten: on to the main menu, or into the save file the player
// was about to start, and the completion recorded in save file 7.
void complete_tutorial(Game& game);

}  // namespace qm
