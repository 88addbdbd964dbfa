// The content checker: every room map against what the game requires of it. Each problem
// names the file, the object (its Tiled id) and the reason:
//   - an object whose type is no object kind of the game (or that has no type);
//   - a setting the object does not take (a custom property that is none of its fields);
//   - a vine_spawn without a positive `length` (it has no default);
//   - an instance number (Tiled id) used twice in one room: the save keys of delivered
//     items contain it;
//   - a piece of food whose box lies inside solid ground (overlaps a block's box);
//   - a terrain tile whose neighbours do not fit: a side that shows the terrain's edge
//     (grass, moss, an outline) lying against another terrain tile of its layer;
//   - a room whose food total (food + friendly bugs) or whose level settings differ from
//     what the statistics screen and the level rules count on (room_rules() below);
//   - a played room (game, tutorial, after_hours, and any map that is no room of the game)
//     without exactly one player, one hud after it, a checkpoint and a sky;
//   - a tile that no tileset has (it would draw nothing);
//   - a block of no size (the hero would fall through it); a menu room without exactly one
//   player_prop, with a player
//     of its own, or with its menu_view placed before the level's food, friendly bugs or
//     items (the frame's creation loads the level's progress).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/room.hpp"
#include "frame/game.hpp"

namespace qm {

struct ContentProblem {
    std::string file;
    int object = -1;  // Tiled id, -1 for the file as a whole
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

// What the game counts on in one room, found by the room's name.
struct RoomRules {
    enum class Role { played, menu };
    std::string room;
    Role role = Role::played;
    int total_food = -1;  // food + friendly bugs; -1: not fixed
    // Instances carrying each level setting, by key (see setting_key); every key that is
    // not listed must be carried by no instance.
    std::map<std::string, int> settings;
    bool counts_settings = true;  // false: the settings are the level's own (level_rules)
};

// The rules of game, tutorial, after_hours and the five menu rooms.
const std::vector<RoomRules>& room_rules();
const RoomRules* rules_for(const std::string& room);
// A level of one's own (a map that is no room of the game, as --room plays it): a played
// room, with whatever food and settings it likes.
const RoomRules& level_rules();

// The key under which a placed instance's setting is counted, or "" when the setting is
// not one of the counted level settings: "collides=1", "bug_collides=1", "visible=0" for
// any object; "<type> <setting>=<value>" for the others ("beatle can_fall=1",
// "character image_index=2", "water_spawn my_floor=607").
std::string setting_key(const std::string& type, const std::string& name, const SettingValue& v);

// Checks one map with the kinds the game has registered; own_level: a map that is no room of
// the game is checked as a played level (level_rules).
void check_room(Game& game, const RoomData& room, ContentReport& report, bool own_level = false);
// Whether a name is one of the game's own rooms.
bool is_game_room(const std::string& name);
// Checks every map (*.tmj) of a folder, in name order, a map named after no room of the game
// as a played level; a map that cannot be read is one problem of its file.
ContentReport check_rooms(Game& game, const std::string& folder);

}  // namespace qm
