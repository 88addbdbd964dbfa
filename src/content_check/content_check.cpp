/*
 * Checks placed rooms against what the engine accepts and what the game counts on, and gathers
 * each finding in one ContentReport. check_rooms loads the maps of a folder one after another and
 * hands each to check_room, which tries its objects singly, then runs the checks that need the
 * whole room, and last the count and order rules. Those rules come from a table looked up by room
 * name, or from a looser set for levels that are not the game's own. The table's keys are compared
 * as plain strings with those setting_key builds, so the two must change together. A finding does
 * not stop the run.
 */
#include "content_check/content_check.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <unordered_map>

#include "engine/content_error.hpp"
#include "engine/files.hpp"
#include "engine/instance.hpp"

namespace qm {

namespace {

using RoomRole = RoomRules::Role;

// The level settings whose per-room counts are fixed, and the objects they are counted on
// ("" for any object; the key then names no object).
struct Counted {
    const char* name;
    const char* only;  // counted only on this object, "" for every object
    // When true the object's type leads the key, as in "beatle can_fall=1"; when false all types
    // share one count, as in "collides=1".
    bool keyed_by_type;
};
// setting_key stops at the first row with a matching name, so a name can have one row only: a
// second row for another object would never be reached.
constexpr Counted kCounted[] = {
    {"collides", "", false},
    {"bug_collides", "", false},
    {"visible", "", false},
    {"has_phy", "", true},
    {"my_floor", "", true},
    {"length", "", true},
    {"image_index", "character", true},
    {"collides_water_drop", "", true},
    {"can_fall", "", true},
    {"stopping", "", true},
    {"leave", "", true},
};

// Writes a value as it stands in the keys of room_rules. Text is quoted, so the text 1 and the
// number 1 give different keys.
std::string value_text(const SettingValue& v) {
    if (!v.is_number) return "\"" + v.text + "\"";
    // Whole numbers are written without a decimal part, so 2831.0 gives "2831" as the table spells
    // it. The finite test and the limit of 1e15 keep the cast within the range of long long.
    if (std::isfinite(v.number) && v.number == std::round(v.number) && std::abs(v.number) < 1e15)
        return std::to_string(static_cast<long long>(v.number));
    // Other numbers get the stream's six significant digits: 0.1234567 becomes "0.123457", so
    // values that differ only further down share a key.
    std::ostringstream o;
    o << v.number;
    return o.str();
}

// Settings whose meaning depends on the object.
void check_required(const PlacedObject& obj, const RoomData& room, ContentReport& report) {
    if (obj.type != "vine_spawn") return;
    auto it = std::find_if(obj.settings.begin(), obj.settings.end(),
                           [](const auto& s) { return s.first == "length"; });
    // Absent and unusable are told apart, since the first needs a setting added and the second a
    // value changed. Text is refused even when it spells a number.
    if (it == obj.settings.end())
        report.problems.push_back(
            {room.file, obj.id, "vine_spawn without \"length\" (it has no default)"});
    else if (!it->second.is_number || it->second.number < 1)
        report.problems.push_back(
            {room.file, obj.id, "vine_spawn \"length\" must be a number of frames, 1 or more"});
}

// The collision box the instance placed by `obj` has at room start, as the room builder
// places it.
Box placed_box(const Engine& e, KindId kind, const PlacedObject& obj) {
    Engine::Placement p = e.placement(kind, obj);
    const SpriteInfo* s = e.sprites.get(p.sprite);
    // Without a sprite of positive size there is no shape to place, so the box shrinks to the
    // object's own point.
    if (!s || s->width <= 0 || s->height <= 0) return Box{obj.x, obj.y, obj.x, obj.y};
    return s->box_at(p.x, p.y, p.xscale, p.yscale);
}

// The types that count as solid ground, both for buried food and for blocks of no size. A new kind
// of block has to be added here to be covered by either check.
bool is_block(const std::string& type) {
    return type == "block" || type == "block_collide" || type == "block_bug_collide";
}

// Food placed inside solid ground can never be eaten.
void check_food_in_ground(Game& game, const RoomData& room, ContentReport& report) {
    Engine& e = game.eng;
    KindId food_kind = e.kinds.by_name("food");
    // The blocks are collected in a pass of their own, so that food is also compared with blocks
    // that come after it in the room.
    std::vector<std::pair<int, Box>> blocks;
    for (const PlacedObject& o : room.objects) {
        KindId k = e.kinds.by_name(o.type);
        // A type the engine does not know has no placement to ask for; check_room reports it by
        // itself.
        if (k >= 0 && is_block(o.type)) blocks.push_back({o.id, placed_box(e, k, o)});
    }
    if (food_kind < 0) return;
    for (const PlacedObject& o : room.objects) {
        if (o.type != "food") continue;
        Box f = placed_box(e, food_kind, o);
        for (const auto& [id, b] : blocks)
            if (f.overlaps(b)) {
                report.problems.push_back(
                    {room.file, o.id,
                     "food inside solid ground (block " + std::to_string(id) + ")"});
                // One problem for each piece of food is enough: lying in two blocks, it is
                // reported with the one that comes first in the room.
                break;
            }
    }
}

// A terrain tile whose neighbours do not fit: an open side (grass, moss, the terrain's
// outline) against another box tile of the same layer, as grass inside a wall or a mossy
// stone buried in soil; an inner corner drawn against terrain, or missing where the terrain
// turns a concave corner (its two neighbours beside the corner are terrain, the tile across
// it is not).
void check_terrain_fit(const RoomData& room, ContentReport& report) {
    constexpr int kMostPerLayer = 12;  // then one line for the rest
    // Gives the terrain tile of a cell, or null when the cell is outside the layer, empty, unknown
    // to the tilesets, or holds a tile with empty open_sides. The tests below treat all four
    // alike, as no terrain, so they can ask for neighbours beyond the rim without a range check.
    auto box_tile = [&](const TileLayer& l, int c, int r) -> const TileSource* {
        if (c < 0 || r < 0 || c >= l.columns || r >= l.rows) return nullptr;
        // The flip flags share the number with the tile id and must be cleared before the lookup.
        // Cells are stored row by row: with 10 columns, column 3 of row 2 is index 23.
        std::uint32_t gid = l.gids[static_cast<std::size_t>(r) * l.columns + c] &
                            ~(kTileFlipX | kTileFlipY | kTileFlipD);
        if (gid == 0) return nullptr;
        const TileSource* t = room.tile(gid);
        return t && !t->open_sides.empty() ? t : nullptr;
    };
    struct Side {
        char name;
        int dx, dy;
        const char* where;
    };
    // The letter is what is searched for in open_sides. Rows count downwards, so the neighbour at
    // the top has dy -1.
    constexpr Side kSides[] = {
        {'t', 0, -1, "top"}, {'b', 0, 1, "bottom"}, {'l', -1, 0, "left"}, {'r', 1, 0, "right"}};
    struct Corner {
        const char* name;
        int dx, dy;
        const char* where;
    };
    constexpr Corner kCorners[] = {{"tl", -1, -1, "top left"},
                                   {"tr", 1, -1, "top right"},
                                   {"bl", -1, 1, "bottom left"},
                                   {"br", 1, 1, "bottom right"}};
    for (const TileLayer& l : room.tile_layers) {
        // box_tile indexes gids by columns and rows without looking at its length, so a layer with
        // fewer entries than cells is left out.
        if (l.gids.size() < static_cast<std::size_t>(l.columns) * l.rows) continue;
        int found = 0;
        for (int r = 0; r < l.rows; ++r)
            for (int c = 0; c < l.columns; ++c) {
                const TileSource* t = box_tile(l, c, r);
                if (!t) continue;
                auto misfit = [&](const std::string& what) {
                    // Counting goes on past the limit although nothing more is listed, because the
                    // closing line needs the total: 15 misfits give 12 lines and one that speaks
                    // of 3 more.
                    if (++found > kMostPerLayer) return;
                    // The message gives the tile's place in the room, not its cell: column 3 of
                    // tiles 32 wide in a layer offset by 10 is x 106.
                    double x = l.offset_x + c * l.tile_w, y = l.offset_y + r * l.tile_h;
                    report.problems.push_back(
                        {room.file, -1,
                         "tile layer \"" + l.name + "\": the terrain tile at " +
                             std::to_string(static_cast<int>(x)) + "," +
                             std::to_string(static_cast<int>(y)) + " " + what});
                };
                // An open side at the rim of the layer passes, as does one facing a tile that is
                // not terrain. A tile with two wrong sides is counted twice.
                for (const Side& s : kSides)
                    if (t->open_sides.find(s.name) != std::string::npos &&
                        box_tile(l, c + s.dx, r + s.dy))
                        misfit(std::string("shows an edge at its ") + s.where +
                               " against the terrain next to it");
                for (const Corner& k : kCorners) {
                    int dc = c + k.dx, dr = r + k.dy;
                    if (dc < 0 || dr < 0 || dc >= l.columns || dr >= l.rows) continue;
                    // The spaces around both strings make this a search for a whole word: "tl br"
                    // becomes " tl br ", in which " br " is found even at the end.
                    bool drawn = (" " + t->corners + " ").find(std::string(" ") + k.name + " ") !=
                                 std::string::npos;
                    // With terrain to the left and above but none at the top left, the ground
                    // turns there and "tl" must be drawn. If terrain fills the top left as well, a
                    // drawn "tl" is the misfit. A drawn corner with no terrain across it is
                    // accepted, whatever lies beside it.
                    bool turns = box_tile(l, dc, r) && box_tile(l, c, dr) && !box_tile(l, dc, dr);
                    if (drawn && box_tile(l, dc, dr))
                        misfit(std::string("shows an inner corner at its ") + k.where +
                               " against the terrain next to it");
                    else if (turns && !drawn)
                        misfit(std::string("has no inner corner at its ") + k.where +
                               " where the terrain turns");
                }
            }
        if (found > kMostPerLayer)
            report.problems.push_back(
                {room.file, -1,
                 "tile layer \"" + l.name + "\": " + std::to_string(found - kMostPerLayer) +
                     " more terrain tiles whose edges or corners do not fit"});
    }
}

// Reports a number when it is met the second time and not again, so three objects numbered 7 give
// one problem, placed on the second of them.
void check_numbers(const RoomData& room, ContentReport& report) {
    std::unordered_map<int, int> seen;
    for (const PlacedObject& o : room.objects)
        if (++seen[o.id] == 2)
            report.problems.push_back(
                {room.file, o.id, "instance number " + std::to_string(o.id) + " is used twice"});
}

int count_type(const RoomData& room, const std::string& type) {
    return static_cast<int>(std::count_if(room.objects.begin(), room.objects.end(),
                                          [&](const PlacedObject& o) { return o.type == type; }));
}

// What loading a level's progress counts, numbers or removes.
bool counts_at_load(const std::string& type) {
    for (const char* t : {"food", "character", "banana", "apple", "meteorite", "dry_leaf", "dung"})
        if (type == t) return true;
    return false;
}

// Zero takes the plural: counted(0, "hud", "huds") gives "0 huds", and 1 gives "1 hud".
std::string counted(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Tiles no tileset has draw nothing; blocks of no size hold nothing up.
void check_tiles(const RoomData& room, ContentReport& report) {
    for (const TileLayer& layer : room.tile_layers) {
        long missing = 0;
        std::string first;
        for (std::size_t i = 0; i < layer.gids.size(); ++i) {
            // A flipped tile has the same id as the plain one, so the flags are dropped before the
            // tilesets are asked.
            std::uint32_t gid = layer.gids[i] & kTileGidMask;
            if (gid == 0 || room.tile(gid)) continue;
            // The count before the increment is zero only once, so the message keeps the first
            // missing tile while the loop counts the rest. Index 23 in a layer of 10 columns reads
            // as column 3, row 2; the lower bound of 1 keeps a layer without columns from dividing
            // by zero.
            if (missing++ == 0)
                first = "tile " + std::to_string(gid) + " at column " +
                        std::to_string(i % static_cast<std::size_t>(std::max(layer.columns, 1))) +
                        ", row " +
                        std::to_string(i / static_cast<std::size_t>(std::max(layer.columns, 1)));
        }
        if (missing > 0)
            report.problems.push_back({room.file, -1,
                                       "tile layer \"" + layer.name + "\" has " +
                                           counted(static_cast<int>(missing), "tile", "tiles") +
                                           " that no tileset has (the first: " + first + ")"});
    }
    for (const PlacedObject& o : room.objects) {
        // Points are left out because Tiled gives them no size at all.
        if (is_block(o.type) && !o.is_point && !o.is_tile && (o.width <= 0 || o.height <= 0))
            report.problems.push_back({room.file, o.id,
                                       o.type + " of no size (" + number(o.width) + " x " +
                                           number(o.height) + "): nothing stands on it"});
    }
}

void check_rules(const RoomRules& rules, const RoomData& room, ContentReport& report) {
    // Object -1 stands for the room as a whole; ContentProblem::text then names no object.
    auto problem = [&](int object, std::string reason) {
        report.problems.push_back({room.file, object, std::move(reason)});
    };
    // A negative total_food means the room has no fixed total. Otherwise friendly bugs count along
    // with the food: 68 food and 4 characters meet a total of 72.
    if (rules.total_food >= 0) {
        int food = count_type(room, "food"), bugs = count_type(room, "character");
        if (food + bugs != rules.total_food)
            problem(-1, "total_food is " + std::to_string(food + bugs) + " (" +
                            std::to_string(food) + " food + " +
                            counted(bugs, "friendly bug", "friendly bugs") +
                            "), the game counts on " + std::to_string(rules.total_food));
    }
    // Stays empty when the rules do not count settings. Each object adds one for every setting
    // that has a key, so the numbers are instances, not sums of values.
    std::map<std::string, int> have;
    for (const PlacedObject& o : room.objects)
        if (rules.counts_settings)
            for (const auto& [name, value] : o.settings) {
                std::string key = setting_key(o.type, name, value);
                if (!key.empty()) ++have[key];
            }
    // The keys of both sides are joined, since a setting can be missing from the room or
    // unexpected in it. emplace leaves a key that is already there alone. In a room whose table is
    // empty, a single collides=1 is thus reported as on 1 instance where the game counts on 0.
    std::map<std::string, int> keys = have;
    for (const auto& [k, n] : rules.settings) keys.emplace(k, 0);
    for (const auto& [key, ignored] : keys) {
        auto h = have.find(key);
        auto w = rules.settings.find(key);
        int n = h == have.end() ? 0 : h->second, want = w == rules.settings.end() ? 0 : w->second;
        if (n != want)
            problem(-1, key + " on " + counted(n, "instance", "instances") +
                            ", the game counts on " + std::to_string(want));
    }

    if (rules.role == RoomRole::played) {
        int players = count_type(room, "player"), huds = count_type(room, "hud");
        if (players != 1)
            problem(-1, counted(players, "player", "players") + " (a played room has exactly one)");
        if (huds != 1)
            problem(-1, counted(huds, "hud", "huds") + " (a played room has exactly one)");
        // The order is judged only when there is exactly one of each. Both searches are then sure
        // to find something, and hud can be dereferenced.
        if (players == 1 && huds == 1) {
            auto order = [&](const char* type) {
                return std::find_if(room.objects.begin(), room.objects.end(),
                                    [&](const PlacedObject& o) { return o.type == type; });
            };
            auto hud = order("hud");
            if (hud < order("player"))
                problem(hud->id,
                        "the hud comes before the player (it reads the hero when it is created)");
        }
        if (count_type(room, "checkpoint") == 0)
            problem(-1, "no checkpoint (the hero restarts at one)");
        if (count_type(room, "sky") == 0)
            problem(-1, "no sky (it draws the background and the weather)");
    } else {
        // The menu frame's creation loads the level's progress: what is placed after it is
        // neither counted nor restored.
        auto frame = std::find_if(room.objects.begin(), room.objects.end(),
                                  [](const PlacedObject& o) { return o.type == "menu_view"; });
        // A room without a menu_view is passed over here. Otherwise the first counted object
        // behind the frame is named and the search ends, so one misplaced frame gives one problem,
        // filed under the frame's number.
        if (frame != room.objects.end())
            for (auto o = frame; o != room.objects.end(); ++o)
                if (counts_at_load(o->type)) {
                    problem(frame->id,
                            "the menu_view comes before " + o->type + " " + std::to_string(o->id) +
                                " (its creation loads the level's food, bugs and items)");
                    break;
                }
        int props = count_type(room, "player_prop"), players = count_type(room, "player");
        if (props != 1)
            problem(-1, counted(props, "player_prop", "player_props") +
                            " (a menu room hides exactly one)");
        if (players != 0)
            problem(-1, counted(players, "player", "players") +
                            " (a menu room has none; its player_prop becomes the hero)");
    }
}

}  // namespace

// check_rooms takes a map with any other name for a level of someone's own and asks for
// level_rules. A game room that room_rules does not list gets no check of its counts and order.
bool is_game_room(const std::string& name) {
    for (RoomId r = 0; r < kRoomCount; ++r)
        if (name == room_file_name(r)) return true;
    return false;
}

// Builds the key under which a setting is counted, or "" for one that is not. The number 1 for
// can_fall on a beatle gives "beatle can_fall=1", for bug_collides on anything "bug_collides=1",
// and image_index on an object other than a character gives "".
std::string setting_key(const std::string& type, const std::string& name, const SettingValue& v) {
    for (const Counted& c : kCounted) {
        if (name != c.name) continue;
        if (*c.only && type != c.only) return "";
        return (c.keyed_by_type ? type + " " : std::string()) + name + "=" + value_text(v);
    }
    return "";
}

// The fixed numbers of the game's rooms: name, role, total of food and friendly bugs (-1 for
// none), and instances for each key. A key left out of a room's list means zero, not unchecked, so
// a map and its entry have to be edited together.
const std::vector<RoomRules>& room_rules() {
    static const std::vector<RoomRules> rules = {
        {"game",
         RoomRole::played,
         72,
         {{"bug_collides=1", 34},
          {"collides=1", 14},
          {"water_spawn has_phy=0", 1},
          {"water_spawn my_floor=2831", 1},
          {"vine_spawn length=70", 1},
          {"character image_index=1", 1},
          {"character image_index=2", 1},
          {"character image_index=3", 1},
          {"character image_index=4", 1},
          {"beatle collides_water_drop=1", 4},
          {"beatle can_fall=1", 4},
          {"beatle stopping=1", 6}}},
        {"tutorial",
         RoomRole::played,
         -1,
         {{"bug_collides=1", 8},
          {"collides=1", 2},
          {"vine_spawn length=40", 1},
          {"water_spawn has_phy=1", 1},
          {"water_spawn my_floor=591", 1},
          {"character image_index=4", 1}}},
        {"after_hours",
         RoomRole::played,
         80,
         {{"bug_collides=1", 27},
          {"collides=1", 2},
          {"character image_index=1", 1},
          {"character image_index=2", 1},
          {"character image_index=3", 1},
          {"character image_index=4", 1},
          {"meteorite leave=1", 2},
          {"visible=0", 1}}},
        {"main_menu", RoomRole::menu, 7, {{"bug_collides=1", 4}, {"collides=1", 1}}},
        {"settings", RoomRole::menu, 11, {{"bug_collides=1", 8}}},
        {"bonus_levels",
         RoomRole::menu,
         25,
         {{"bug_collides=1", 2},
          {"collides=1", 7},
          {"beatle collides_water_drop=1", 2},
          {"water_spawn has_phy=1", 1},
          {"water_spawn my_floor=607", 1}}},
        {"credits", RoomRole::menu, 14, {}},
        {"stats", RoomRole::menu, 9, {}},
    };
    return rules;
}

// The pointer leads into the static table and stays valid while the program runs; null means the
// room has no entry.
const RoomRules* rules_for(const std::string& room) {
    for (const RoomRules& r : room_rules())
        if (r.room == room) return &r;
    return nullptr;
}

// Rules for levels without fixed numbers: no food total and no counted settings. As a played room
// such a level still needs one player, one hud after it, a checkpoint and a sky.
const RoomRules& level_rules() {
    static const RoomRules rules{"", RoomRole::played, -1, {}, false};
    return rules;
}

// Gives "file: object 12: reason", or "file: reason" when the object is negative.
std::string ContentProblem::text() const {
    std::string s = file;
    if (object >= 0) s += ": object " + std::to_string(object);
    return s + ": " + reason;
}

std::string ContentReport::text() const {
    std::string s;
    for (const ContentProblem& p : problems) s += p.text() + "\n";
    return s;
}

// Adds to the report it is given, so one report can gather many rooms. own_level matters only for
// a room that the table does not list.
void check_room(Game& game, const RoomData& room, ContentReport& report, bool own_level) {
    ++report.rooms;
    Engine& e = game.eng;
    for (const PlacedObject& obj : room.objects) {
        ++report.objects;
        if (obj.type.empty()) {
            report.problems.push_back({room.file, obj.id, "object without a type"});
            continue;
        }
        KindId kind = e.kinds.by_name(obj.type);
        // The kind must exist and be makeable before make is called below. An object that fails
        // here skips only the checks of its settings; the checks of the whole room still see it.
        if (kind < 0 || !e.kinds.can_make(kind)) {
            report.problems.push_back(
                {room.file, obj.id, "unknown object type \"" + obj.type + "\""});
            continue;
        }
        // A fresh instance, never entered into the game, names the fields it takes.
        std::unique_ptr<Instance> probe = e.kinds.make(kind);
        // apply_settings does the same work on this probe as it would on a real instance and
        // returns the names it could not place, one problem each.
        for (const std::string& name : e.apply_settings(*probe, obj.settings))
            report.problems.push_back(
                {room.file, obj.id, obj.type + " does not take the setting \"" + name + "\""});
        check_required(obj, room, report);
    }
    check_numbers(room, report);
    check_food_in_ground(game, room, report);
    check_tiles(room, report);
    check_terrain_fit(room, report);
    // An entry in the table wins over own_level, so a map named after a listed room is held to
    // that room's numbers.
    if (const RoomRules* rules = rules_for(room.name))
        check_rules(*rules, room, report);
    else if (own_level)
        check_rules(level_rules(), room, report);
}

ContentReport check_rooms(Game& game, const std::string& folder) {
    namespace fs = std::filesystem;
    ContentReport report;
    std::vector<fs::path> maps;
    std::error_code ec;
    // With the error code given, a folder that cannot be opened yields an empty walk instead of an
    // exception, and the test after the loop turns it into a problem.
    for (const auto& entry : fs::directory_iterator(file_path(folder), ec))
        if (entry.path().extension() == ".tmj") maps.push_back(entry.path());
    if (ec) {
        report.problems.push_back({folder, -1, "cannot read the folder: " + ec.message()});
        return report;
    }
    // A directory lists its files in no fixed order; sorting makes the report come out the same
    // each time.
    std::sort(maps.begin(), maps.end());
    for (const fs::path& path : maps) {
        try {
            // The file name without its extension serves as the room's name, so "tutorial.tmj" is
            // checked as "tutorial".
            RoomData room = load_room(path_text(path), path_text(path.stem()));
            check_room(game, room, report, !is_game_room(room.name));
        } catch (const ContentError& err) {
            // A map that does not load costs one problem and the next one follows. It is not
            // counted in report.rooms, which check_room raises.
            report.problems.push_back({path_text(path), -1, err.problem()});
        }
    }
    return report;
}

}  // namespace qm
