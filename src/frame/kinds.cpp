/*
 * Turns a kind id into its name by using the id as an index into a table.
 */
#include "frame/kinds.hpp"

#include "frame/object.hpp"

namespace qm {

// The names must stand in the order of enum Kind: par_holdable, id 2, finds the third entry. The
// static_assert catches a missing or extra name but not two swapped ones. An id outside the table,
// such as -1, gives "?".
const char* kind_name(KindId k) {
    static const char* names[] = {
        "par_solid",      "par_hazerd",       "par_holdable",     "par_climbable",
        "global_controller", "input_mode",    "intro_bug",        "intro",
        "menu_view",      "button",           "message",          "mouse",
        "player_prop",    "bonus_levels_menu", "player",          "hud",
        "checkpoint",     "food",             "character",        "banana",
        "apple",          "meteorite",        "dry_leaf",         "dung",
        "rock",           "thorn",            "beatle",           "grasshopper",
        "bee",            "water_beetle",     "leaf",             "ladybug",
        "dandelion_seed", "thread",           "old_platform",     "big_old_platform",
        "block",          "block_collide",    "block_bug_collide", "vine_spawn",
        "vine",           "water_spawn",      "water_drop",       "water",
        "sky",            "cloud",            "tutorial_message", "cocoon",
        "butterfly",      "decor",
    };
    static_assert(sizeof(names) / sizeof(names[0]) == kKindCount, "every kind has a name");
    return k >= 0 && k < kKindCount ? names[k] : "?";
}

}  // namespace qm
