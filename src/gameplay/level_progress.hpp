// Level progress: turns the save file of the room's profile into the state of the room being
// entered (which food is gone, which deliveries count, how much food the room holds, whether
// the level was finished before).
#pragma once

#include <string>

#include "frame/game.hpp"

namespace qm {

// A numbered save key: "leaf_id" and 4 give "leaf_id4".
std::string numbered_key(const std::string& prefix, double number);

// Run once per room visit, before any food is eaten: sets total_food, leaves and
// level_already_finished, numbers the placed food, removes (or dims, in a finished level)
// eaten food and delivered items, and writes the recount as "TotalLeaves".
void load_profile(Game& game);

// Restores the recorded deliveries of one item object (the save file is open): each counts on
// the first friendly bug that wants the kind.
void check_char_food(Game& game, KindId item, const std::string& prefix, int item_kind);

}  // namespace qm
