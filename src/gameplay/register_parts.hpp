// The gameplay kinds come in two families, each registered in its own file.
#pragma once

#include "frame/game.hpp"

namespace qm {

// The hero, its HUD, checkpoints, food, friendly bugs, the six items, threads and water.
void register_hero_kinds(Game& game);
// Creatures, crumbling platforms, blocks, vines, water spawns and drops, sky and clouds,
// decoration.
void register_world_kinds(Game& game);
void register_ending_kinds(Game& game);

}  // namespace qm
