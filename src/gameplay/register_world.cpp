/*
 * Ties the world's kinds to a parent and, for most, a default sprite. The parent picks the hero's
 * response: par_solid is landed on, par_hazerd runs the checkpoint and item reset, par_climbable
 * can be climbed. Kinds given -1 have no such group and are matched by their own id where needed.
 */
#include "frame/object.hpp"
#include "gameplay/bee.hpp"
#include "gameplay/beatle.hpp"
#include "gameplay/block.hpp"
#include "gameplay/cloud.hpp"
#include "gameplay/dandelion_seed.hpp"
#include "gameplay/decor.hpp"
#include "gameplay/grasshopper.hpp"
#include "gameplay/ladybug.hpp"
#include "gameplay/leaf.hpp"
#include "gameplay/old_platform.hpp"
#include "gameplay/register_parts.hpp"
#include "gameplay/sky.hpp"
#include "gameplay/thorn.hpp"
#include "gameplay/vine.hpp"
#include "gameplay/vine_spawn.hpp"
#include "gameplay/water_beetle.hpp"
#include "gameplay/water_drop.hpp"
#include "gameplay/water_spawn.hpp"

namespace qm {

void register_world_kinds(Game& game) {
    const SpriteIds& s = game.spr;
    // Creatures: the dangerous ones are hazards; the raft is ground.
    register_kind<Thorn>(game, par_hazerd, s.thorn);
    register_kind<Beatle>(game, par_hazerd, s.beatle_l);
    register_kind<Grasshopper>(game, par_hazerd, s.grasshopper);
    register_kind<Bee>(game, par_hazerd, s.bee);
    register_kind<WaterBeetle>(game, par_hazerd, s.water_beetle);
    // Solid, so the hero lands on it and loses its own speed; ride_raft() then adds the leaf's
    // hspeed to the hero's x.
    register_kind<Leaf>(game, par_solid, s.leaf);
    // Not solid: Player::on_collision picks out the ladybug and the seed by their own ids to carry
    // the hero.
    register_kind<Ladybug>(game, -1, s.ladybug);
    register_kind<DandelionSeed>(game, -1, s.dandelion_seed);
    // Growing and crumbling things.
    register_kind<OldPlatform>(game, par_solid, s.old_platform);
    // The hero and the thread cast both platform kinds to CrumblingPlatform, so each class must
    // derive from it.
    register_kind<BigOldPlatform>(game, par_solid, s.big_old_platform);
    register_kind<Block>(game, par_solid, s.block);
    register_kind<BlockCollide>(game, par_solid, s.block_collide);
    register_kind<BlockBugCollide>(game, par_solid, s.block_bug_collide);
    register_kind<VineSpawn>(game, -1, s.vine_spawn);
    register_kind<Vine>(game, par_climbable, s.vine);
    register_kind<WaterSpawn>(game, -1, s.water_spawn);
    register_kind<WaterDrop>(game, -1, s.water_drop);
    // Sky and scenery.
    register_kind<Sky>(game, -1);
    register_kind<Cloud>(game, -1, s.cloud_big);
    register_kind<Decor>(game, -1);
}

}  // namespace qm
