// The content checker: every room map against what the game requires of it. Each problem
// names the file, the object (its Tiled id) and the reason:
//   - an object whose type is no object kind of the game (or that has no type);
//   - a setting the object does not take (a custom property that is none of its fields);
//   - a vine_spawn without a positive `length` (it has no default).
#pragma once

#include <string>
#include <vector>

#include "engine/room.hpp"
#include "frame/game.hpp"

namespace qm {

struct ContentProblem {
    std::string file;
    int object = -1;  // Tiled object id, -1 for the file as a whole
    std::string reason;
    // "file: object 12: reason"
    std::string text() const;
};

struct ContentReport {
    std::vector<ContentProblem> problems;
    int rooms = 0;    // maps read
    int objects = 0;  // placed objects looked at
    bool ok() const { return problems.empty(); }
    // One problem a line.
    std::string text() const;
};

// Checks one map with the kinds the game has registered.
void check_room(Game& game, const RoomData& room, ContentReport& report);
// Checks every map (*.tmj) of a folder, in name order; a map that cannot be read is one
// problem of its file.
ContentReport check_rooms(Game& game, const std::string& folder);

}  // namespace qm
