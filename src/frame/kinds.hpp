// Every object kind of the game, with its parent group. The groups:
//   par_solid      ground the hero stands on and bumps into: blocks and their two forms,
//                  crumbling platforms, leaf rafts
//   par_hazerd     what sends the hero back to its checkpoint: thorns and the dangerous bugs
//                  (beetles, bees, grasshoppers, water beetles)
//   par_holdable   the six carryable items
//   par_climbable  what the hero climbs: threads and vines
#pragma once

#include "engine/types.hpp"

namespace qm {

enum Kind : KindId {
    // Groups.
    par_solid,
    par_hazerd,
    par_holdable,
    par_climbable,
    // Frame.
    global_controller,
    input_mode,  // the input-mode tracker
    intro_bug,
    intro,
    // Menus.
    menu_view,
    button,
    message,
    mouse,
    player_prop,
    bonus_levels_menu,
    // The hero and the HUD.
    player,
    hud,
    checkpoint,
    // Food, friendly bugs and items.
    food,
    character,
    banana,
    apple,
    meteorite,
    dry_leaf,
    dung,
    rock,
    // Creatures.
    thorn,
    beatle,
    grasshopper,
    bee,
    water_beetle,
    leaf,
    ladybug,
    dandelion_seed,
    // Growing and crumbling things.
    thread,
    old_platform,
    big_old_platform,
    block,
    block_collide,
    block_bug_collide,
    vine_spawn,
    vine,
    water_spawn,
    water_drop,
    water,
    // Sky.
    sky,
    cloud,
    // Tutorial and ending.
    tutorial_message,
    cocoon,
    butterfly,
    // Scenery that only draws itself.
    decor,
    kKindCount
};

// The kind's name, as the level files spell it.
const char* kind_name(KindId k);

}  // namespace qm
