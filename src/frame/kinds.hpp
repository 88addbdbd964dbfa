// Every object kind of the game, in one list: its name (as the level files spell it, and the
// enum's), the class that implements it, its parent group and the sprite it starts with (an
// expression on the game's SpriteIds `s`, or -1). The enum, the names, the parents and the
// registration table (src/register_kinds.cpp) are all made from this list, and the level
// toolkit (tools/rooms/levels/kit.py) reads the names from it.
//
// The groups:
//   par_solid      ground the hero stands on and bumps into: blocks and their two forms,
//                  crumbling platforms, leaf rafts
//   par_hazerd     what sends the hero back to its checkpoint: thorns and the dangerous bugs
//                  (beetles, bees, grasshoppers, water beetles)
//   par_holdable   the six carryable items
//   par_climbable  what the hero climbs: threads and vines
//
// Adding a kind: see "Adding an object kind" in the README.
#pragma once

#include "engine/types.hpp"

#define QM_KIND_GROUPS(X) \
    X(par_solid)          \
    X(par_hazerd)         \
    X(par_holdable)       \
    X(par_climbable)

// X(name, Class, parent group or no_group, starting sprite or -1). Frame, menus, the hero and
// the HUD, food, friendly bugs and items, creatures, growing and crumbling things, sky,
// tutorial and ending, scenery that only draws itself.
#define QM_KINDS(X)                                                       \
    X(global_controller, GlobalController, no_group, -1)                  \
    X(input_mode, InputModeTracker, no_group, -1)                         \
    X(intro_bug, IntroBug, no_group, s.intro_bug)                         \
    X(intro, IntroFigure, no_group, s.intro)                              \
    X(menu_view, MenuView, no_group, -1)                                  \
    X(button, Button, no_group, -1)                                       \
    X(message, Message, no_group, -1)                                     \
    X(mouse, Mouse, no_group, -1)                                         \
    X(player_prop, PlayerProp, no_group, s.player)                        \
    X(bonus_levels_menu, BonusLevelsMenu, no_group, -1)                   \
    X(player, Player, no_group, s.player)                                 \
    X(hud, Hud, no_group, -1)                                             \
    X(checkpoint, Checkpoint, no_group, s.checkpoint)                     \
    X(food, Food, no_group, s.food)                                       \
    X(character, Character, no_group, s.character)                        \
    X(banana, Banana, par_holdable, s.banana)                             \
    X(apple, Apple, par_holdable, s.apple)                                \
    X(meteorite, Meteorite, par_holdable, s.meteorite)                    \
    X(dry_leaf, DryLeaf, par_holdable, s.dry_leaf)                        \
    X(dung, Dung, par_holdable, s.dung)                                   \
    X(rock, Rock, par_holdable, s.rock)                                   \
    X(thorn, Thorn, par_hazerd, s.thorn)                                  \
    X(beatle, Beatle, par_hazerd, s.beatle_l)                             \
    X(grasshopper, Grasshopper, par_hazerd, s.grasshopper)                \
    X(bee, Bee, par_hazerd, s.bee)                                        \
    X(water_beetle, WaterBeetle, par_hazerd, s.water_beetle)              \
    X(leaf, Leaf, par_solid, s.leaf)                                      \
    X(ladybug, Ladybug, no_group, s.ladybug)                              \
    X(dandelion_seed, DandelionSeed, no_group, s.dandelion_seed)          \
    X(thread, Thread, par_climbable, s.thread)                            \
    X(old_platform, OldPlatform, par_solid, s.old_platform)               \
    X(big_old_platform, BigOldPlatform, par_solid, s.big_old_platform)    \
    X(block, Block, par_solid, s.block)                                   \
    X(block_collide, BlockCollide, par_solid, s.block_collide)            \
    X(block_bug_collide, BlockBugCollide, par_solid, s.block_bug_collide) \
    X(vine_spawn, VineSpawn, no_group, s.vine_spawn)                      \
    X(vine, Vine, par_climbable, s.vine)                                  \
    X(water_spawn, WaterSpawn, no_group, s.water_spawn)                   \
    X(water_drop, WaterDrop, no_group, s.water_drop)                      \
    X(water, Water, no_group, s.water)                                    \
    X(sky, Sky, no_group, -1)                                             \
    X(cloud, Cloud, no_group, s.cloud_big)                                \
    X(tutorial_message, TutorialMessage, no_group, s.sign_area)           \
    X(cocoon, Cocoon, no_group, s.cocoon)                                 \
    X(butterfly, Butterfly, no_group, s.butterfly)                        \
    X(decor, Decor, no_group, -1)

namespace qm {

enum Kind : KindId {
#define QM_KIND_ID(name, ...) name,
    QM_KIND_GROUPS(QM_KIND_ID) QM_KINDS(QM_KIND_ID)
#undef QM_KIND_ID
        kKindCount
};

inline constexpr KindId no_group = -1;

// The kind's name, as the level files spell it.
const char* kind_name(KindId k);

}  // namespace qm
