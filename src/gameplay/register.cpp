/*
 * Registers the gameplay kinds through the hero, world and ending functions.
 */
#include "frame/object.hpp"
#include "gameplay/register_parts.hpp"

namespace qm {

void register_gameplay_kinds(Game& game) {
    register_hero_kinds(game);
    register_world_kinds(game);
    register_ending_kinds(game);
}

}  // namespace qm
