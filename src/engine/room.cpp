/*
 * Loads a Tiled JSON map into a RoomData, refusing with a ContentError whatever is malformed or
 * too large. load_room drives it: read_json checks the raw text before parsing, then the map's own
 * fields are read, then the tilesets, then the layers, and last the crowding of objects. Tilesets
 * must come before layers, because tile objects take their sprite and type from room.tiles. The
 * helpers let json exceptions through, and add_tileset and load_room turn them into errors that
 * name the file.
 */
#include "engine/room.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/content_error.hpp"
#include "engine/files.hpp"

namespace qm {

using nlohmann::json;

// The flip bits are masked off first, so a mirrored tile finds the same source as the plain one.
// Tilesets start at gid 1 or above, so gid 0, an empty cell, finds nothing.
const TileSource* RoomData::tile(std::uint32_t gid) const {
    auto it = tiles.find(gid & kTileGidMask);
    return it == tiles.end() ? nullptr : &it->second;
}

namespace {

// Limits on the sizes a map gives, far above any room of the game; past them a map is refused
// rather than overflow the arithmetic that places its tiles.
constexpr long long kMaxTiles = 1 << 16;        // per layer side, and per tileset
// With kMaxTiles a side comes to at most 65536 * 4096 = 268435456 pixels, which still fits an int.
constexpr long long kMaxTilePixels = 1 << 12;   // a map's tile size
constexpr long long kMaxImagePixels = 1 << 16;  // a tileset's tiles, margins and spacing
constexpr long long kMaxInt = std::numeric_limits<int>::max();
constexpr int kMaxNesting = 100;  // arrays and objects inside each other

// A whole number of the JSON in lo..hi; json::type_error when it is not one, so that the
// loaders report it with the file like any other malformed field.
long long whole_number(const json& v, const char* what, long long lo, long long hi) {
    // The parser stores non-negative integers as unsigned and negative ones as signed.
    // is_number_integer() is true for both, so the unsigned case has to be tested first. hi must
    // not be negative, since it is cast to unsigned here.
    bool ok = false;
    long long n = 0;
    if (v.is_number_unsigned()) {
        ok = v.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi);
        if (ok) n = static_cast<long long>(v.get<std::uint64_t>());
    } else if (v.is_number_integer()) {
        n = v.get<long long>();
        ok = true;
    } else if (v.is_number_float()) {
        double d = v.get<double>();
        // 32.0 is accepted as 32 and 32.5 is refused. The range is tested before the cast, because
        // converting a double that does not fit a long long is undefined.
        ok = d == std::floor(d) && d >= static_cast<double>(lo) && d <= static_cast<double>(hi);
        if (ok) n = static_cast<long long>(d);
    }
    // The lower bound is still open for unsigned values, and both bounds for signed ones, so the
    // range is tested again for all three kinds.
    if (!ok || n < lo || n > hi)
        throw json::type_error::create(302,
                                       std::string(what) + " must be a whole number from " +
                                           std::to_string(lo) + " to " + std::to_string(hi) +
                                           ", not " + v.dump(),
                                       &v);
    return n;
}

// hi must fit an int, or the cast would change a number that passed the check. A missing key
// throws through at().
int whole_field(const json& owner, const char* key, long long lo, long long hi) {
    return static_cast<int>(whole_number(owner.at(key), key, lo, hi));
}

// Only a missing key gives def, which is not checked against the range; a key that is there with a
// bad value still throws.
int whole_field(const json& owner, const char* key, long long lo, long long hi, int def) {
    if (!owner.is_object() || !owner.contains(key)) return def;
    return whole_field(owner, key, lo, hi);
}

// The separator is kept, so that a file name can be appended directly: "maps/a.json" gives "maps/"
// and "a.json" gives an empty string.
std::string folder_of(const std::string& path) {
    auto slash = path.find_last_of(kPathSeparators);
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// What a JSON text asks of the parser, strings left out: the deepest nesting of arrays and
// objects, and at most how many values it holds (one more than its commas and colons in each
// array or object, and the containers themselves).
struct JsonShape {
    int deepest = 0;
    long long values = 0;
};

// A single pass without building anything, so its memory use does not grow with the text. It does
// not check the syntax; json::parse does that afterwards. For [1,[2,3]] it finds a depth of 2 and
// counts 6 values, where there are really 5.
JsonShape json_shape(const std::string& text) {
    JsonShape shape;
    int depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (in_string) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and let brackets inside it be counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            shape.deepest = std::max(shape.deepest, ++depth);
            // One for the container and one for its first value; each comma then adds another. An
            // empty container is counted one too high, which keeps the count an upper bound.
            shape.values += 2;
        } else if (c == ']' || c == '}') {
            --depth;
        } else if (c == ',') {
            ++shape.values;
        }
    }
    return shape;
}

json read_json(const std::string& path) {
    // Only plain files: a path that names a device or a pipe would block the loader.
    std::error_code ec;
    const std::filesystem::path file = file_path(path);
    // A path that does not exist passes this test and is reported as one that cannot be opened.
    if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec))
        throw ContentError(path, "is not a plain file");
    std::ifstream in(file);
    if (!in) throw ContentError(path, "cannot be opened");
    std::string text;
    char chunk[1 << 16];
    // The last read usually fills only part of the chunk and sets the fail state, so gcount()
    // decides whether bytes came in, not the stream's state. The loop stops as soon as the text
    // passes the limit, so at most one chunk too many is held.
    while (static_cast<long long>(text.size()) <= kMaxMapFileBytes &&
           in.read(chunk, sizeof chunk).gcount() > 0)
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (static_cast<long long>(text.size()) > kMaxMapFileBytes)
        throw ContentError(path,
                           "is larger than " + std::to_string(kMaxMapFileBytes >> 20) + " MiB");
    // Copying and walking the values recurse; a map nests a handful of levels. A huge map is
    // refused before it is built.
    const JsonShape shape = json_shape(text);
    if (shape.deepest > kMaxNesting)
        throw ContentError(path, "nests arrays and objects deeper than " +
                                     std::to_string(kMaxNesting) + " levels");
    if (shape.values > kMaxMapValues)
        throw ContentError(path, "holds more than " + std::to_string(kMaxMapValues) +
                                     " values; no level needs so many");
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        throw ContentError(path, std::string("is not valid JSON: ") + e.what());
    }
}

// The JSON kind of the value decides how it is kept: booleans become 1 or 0, numbers stay numbers
// and strings stay text. Null, arrays and objects are kept as their JSON text. An entry without a
// value throws.
SettingValue setting_of(const json& p) {
    SettingValue v;
    const json& val = p.at("value");
    std::string type = p.value("type", "string");
    if (val.is_boolean()) {
        v.number = val.get<bool>() ? 1 : 0;
    } else if (val.is_number()) {
        v.number = val.get<double>();
    } else if (val.is_string()) {
        v.is_number = false;
        v.text = val.get<std::string>();
    } else {
        v.is_number = false;
        v.text = val.dump();
    }
    (void)type;
    return v;
}

// Tiled keeps custom properties as an array of name and value entries, so this is a linear search
// in which the first match wins. The pointer leads into owner and is good only while owner lives
// unchanged.
const json* property(const json& owner, const std::string& name) {
    if (!owner.contains("properties")) return nullptr;
    for (const auto& p : owner["properties"])
        if (p.value("name", "") == name) return &p.at("value");
    return nullptr;
}

// Only numbers and booleans count. A number written as a string, such as "12", gives def just as a
// missing property does.
double number_property(const json& owner, const std::string& name, double def) {
    const json* v = property(owner, name);
    if (!v) return def;
    if (v->is_number()) return v->get<double>();
    if (v->is_boolean()) return v->get<bool>() ? 1 : 0;
    return def;
}

// Two tilesets whose id ranges overlap would draw one tile where the map means another.
void place_tile(RoomData& room, long long gid, TileSource src, const std::string& map_path) {
    // try_emplace leaves an entry that is already there alone, so added is false exactly when the
    // gid is taken. A tileset of 100 tiles from gid 1 and another from gid 50 collide at gid 50.
    auto [at, added] = room.tiles.try_emplace(static_cast<std::uint32_t>(gid), std::move(src));
    if (!added)
        throw ContentError(map_path, "gives tile " + std::to_string(gid) +
                                         " to two tilesets (their firstgid ranges overlap)");
}

// Fills room.tiles from one tileset, embedded in the map or kept in a file of its own. For a file,
// firstgid comes from the map's entry and everything else from the file, and image paths are then
// relative to the tileset's folder instead of the map's.
void add_tileset(RoomData& room, const json& ts_in, const std::string& map_path) {
    int firstgid = whole_field(ts_in, "firstgid", 1, kTileGidMask);
    // This copy must outlive the tables below, since tile_entries points into it.
    json ts = ts_in;
    std::string base = folder_of(map_path);
    std::string ts_file = map_path;
    if (ts_in.contains("source")) {
        ts_file = base + ts_in["source"].get<std::string>();
        ts = read_json(ts_file);
        base = folder_of(ts_file);
    }
    try {
        int tw = whole_field(ts, "tilewidth", 1, kMaxImagePixels);
        int th = whole_field(ts, "tileheight", 1, kMaxImagePixels);
        // Tiled places tile objects by their bottom-left corner unless the tileset says
        // otherwise; only the top alignments matter here.
        std::string align = ts.value("objectalignment", "unspecified");
        bool top_aligned = align == "topleft" || align == "top" || align == "topright";
        std::unordered_map<int, std::pair<std::string, std::string>> props;  // id -> sprite, type
        std::unordered_map<int, std::string> open_sides;                     // id -> box edges
        std::unordered_map<int, std::string> corners;                        // id -> inner corners
        std::unordered_map<int, const json*> tile_entries;
        if (ts.contains("tiles")) {
            for (const auto& t : ts["tiles"]) {
                // The bound keeps firstgid + id within kTileGidMask, so a tile's gid can never run
                // into the flip bits.
                int id = whole_field(t, "id", 0, kTileGidMask - firstgid);
                tile_entries[id] = &t;
                std::string sprite;
                if (const json* s = property(t, "sprite"); s && s->is_string())
                    sprite = s->get<std::string>();
                // Tiled files name this field either "type" or "class"; "type" wins when both are
                // there.
                std::string type = t.value("type", t.value("class", ""));
                props[id] = {sprite, type};
                // A property that is present but empty is stored as "-", so that it can be told
                // from a tile that has no such property.
                if (const json* o = property(t, "open"); o && o->is_string())
                    open_sides[id] = o->get<std::string>().empty() ? "-" : o->get<std::string>();
                if (const json* o = property(t, "corners"); o && o->is_string())
                    corners[id] = o->get<std::string>();
            }
        }
        if (ts.contains("image")) {
            // One image cut into a grid.
            std::string image = base + ts["image"].get<std::string>();
            int columns = whole_field(ts, "columns", 1, kMaxTiles);
            // The last gid is firstgid + count - 1, so this bound lets it reach kTileGidMask but
            // not pass it.
            int count = whole_field(ts, "tilecount", 0,
                                    std::min<long long>(kMaxTiles, kTileGidMask - firstgid + 1));
            int margin = whole_field(ts, "margin", 0, kMaxImagePixels, 0);
            int spacing = whole_field(ts, "spacing", 0, kMaxImagePixels, 0);
            for (int i = 0; i < count; ++i) {
                TileSource src;
                src.image_path = image;
                src.sw = tw;
                src.sh = th;
                // Tiles run left to right, then down. With 10 columns, 16 px tiles, margin 2 and
                // spacing 1, tile 23 is in column 3 of row 2, at sx = 2 + 3 * 17 = 53 and sy = 2 +
                // 2 * 17 = 36. The product can pass the range of an int, hence long long and the
                // test before the casts.
                long long sx = margin + static_cast<long long>(i % columns) * (tw + spacing);
                long long sy = margin + static_cast<long long>(i / columns) * (th + spacing);
                if (sx > kMaxInt || sy > kMaxInt)
                    throw ContentError(ts_file, "has tiles too far into its image");
                src.sx = static_cast<int>(sx);
                src.sy = static_cast<int>(sy);
                if (auto it = props.find(i); it != props.end()) {
                    src.sprite = it->second.first;
                    src.type = it->second.second;
                }
                if (auto it = open_sides.find(i); it != open_sides.end())
                    src.open_sides = it->second;
                if (auto it = corners.find(i); it != corners.end()) src.corners = it->second;
                src.top_aligned = top_aligned;
                place_tile(room, firstgid + i, std::move(src), map_path);
            }
        } else {
            // A collection of images, one per tile.
            for (const auto& [id, t] : tile_entries) {
                // Ids may have gaps here, so only tiles with an entry get a source, each with its
                // own image and size. The map is unordered, but each tile is stored under its own
                // gid, so the order does not matter.
                TileSource src;
                src.image_path = base + t->at("image").get<std::string>();
                src.sw = whole_field(*t, "imagewidth", 1, kMaxImagePixels);
                src.sh = whole_field(*t, "imageheight", 1, kMaxImagePixels);
                src.sprite = props[id].first;
                src.type = props[id].second;
                src.top_aligned = top_aligned;
                place_tile(room, firstgid + id, std::move(src), map_path);
            }
        }
    } catch (const json::exception& e) {
        // Caught here rather than in load_room, so that the message names the tileset's file when
        // it has one.
        throw ContentError(ts_file, std::string("is not a valid tileset: ") + e.what());
    }
}

// A coordinate or size of an object: a finite number within reach of any room.
double object_number(const json& o, const char* key, const std::string& path, int id) {
    // A missing key reads as 0 and a value of the wrong kind throws. Besides refusing absurd
    // positions, the bound keeps x and y finite for check_crowding, which converts them to whole
    // numbers.
    double v = o.value(key, 0.0);
    if (!std::isfinite(v) || std::fabs(v) > kMaxObjectReach)
        throw ContentError(path, "object " + std::to_string(id) + " has " + key + " " +
                                     json(v).dump() + ", beyond any room (at most " +
                                     std::to_string(static_cast<long>(kMaxObjectReach)) +
                                     " either way)");
    return v;
}

// A layer's offset, parallax or opacity: a finite number within reach of any room.
double layer_number(const json& layer, const char* key, double def, const std::string& path) {
    double v = layer.value(key, def);
    if (!std::isfinite(v) || std::fabs(v) > kMaxObjectReach)
        throw ContentError(path, "layer \"" + layer.value("name", "") + "\" has " + key + " " +
                                     json(v).dump() + ", beyond any room");
    return v;
}

// The tiles the tile layers say they have (groups included), before any is read; throws for a
// layer of more than a layer may have.
long long declared_tiles(const json& layers, const std::string& path) {
    // Runs over all layers before read_layers stores anything, so an oversized map is refused
    // before memory is reserved for it. Recursion into groups is bounded by the nesting limit in
    // read_json.
    long long tiles = 0;
    for (const auto& layer : layers) {
        std::string type = layer.value("type", "");
        if (type == "group" && layer.contains("layers"))
            tiles += declared_tiles(layer["layers"], path);
        if (type != "tilelayer") continue;
        const long long columns = whole_field(layer, "width", 0, kMaxTiles),
                        rows = whole_field(layer, "height", 0, kMaxTiles);
        // Each side is at most 65536, so the product can reach 2^32; it fits the long long used
        // here but would overflow an int.
        if (columns * rows > kMaxLayerTiles)
            throw ContentError(path, "tile layer \"" + layer.value("name", "") + "\" has " +
                                         std::to_string(columns) + " x " + std::to_string(rows) +
                                         " tiles; a layer may have at most " +
                                         std::to_string(kMaxLayerTiles));
        tiles += columns * rows;
    }
    return tiles;
}

// Appends to the room's lists in document order. Groups are flattened: their layers land in the
// same lists as the others. room.tile_w, room.tile_h and room.tiles must be filled before the
// call.
void read_layers(RoomData& room, const json& layers, const std::string& path) {
    for (const auto& layer : layers) {
        std::string type = layer.value("type", "");
        std::string lname = layer.value("name", "");
        if (type == "group") {
            if (layer.contains("layers")) read_layers(room, layer["layers"], path);
            continue;
        }
        if (type == "tilelayer") {
            TileLayer tl;
            tl.name = lname;
            tl.columns = whole_field(layer, "width", 0, kMaxTiles);
            tl.rows = whole_field(layer, "height", 0, kMaxTiles);
            tl.tile_w = room.tile_w;
            tl.tile_h = room.tile_h;
            tl.offset_x = layer_number(layer, "offsetx", 0.0, path);
            tl.offset_y = layer_number(layer, "offsety", 0.0, path);
            tl.parallax_x = layer_number(layer, "parallaxx", 1.0, path);
            tl.parallax_y = layer_number(layer, "parallaxy", 1.0, path);
            tl.opacity = layer_number(layer, "opacity", 1.0, path);
            tl.visible = layer.value("visible", true);
            tl.depth = number_property(layer, "depth", 1000);
            // Tiled can also write layer data as an encoded string; only the plain array form is
            // read.
            if (!layer.contains("data") || !layer["data"].is_array())
                throw ContentError(
                    path, "tile layer \"" + lname + "\" must store its data as a JSON array");
            // declared_tiles has already held this product to kMaxLayerTiles, so the reservation
            // is bounded.
            tl.gids.reserve(static_cast<std::size_t>(tl.columns) *
                            static_cast<std::size_t>(tl.rows));
            // The full 32-bit range is accepted because the flip bits are stored with the gid;
            // RoomData::tile masks them off when a tile is looked up.
            for (const auto& g : layer["data"])
                tl.gids.push_back(
                    static_cast<std::uint32_t>(whole_number(g, "a tile", 0, 0xffffffffLL)));
            // The array has no row marks, so a cell can be found from its column and row only if
            // the count is exact: a layer of 40 x 30 needs 1200 entries.
            if (tl.gids.size() !=
                static_cast<std::size_t>(tl.columns) * static_cast<std::size_t>(tl.rows))
                throw ContentError(path,
                                   "tile layer \"" + lname + "\" has the wrong number of tiles");
            room.tile_layers.push_back(std::move(tl));
        } else if (type == "imagelayer") {
            ImageLayer il;
            il.name = lname;
            il.image_path = folder_of(path) + layer.value("image", "");
            // Tiled may give a position in both pairs of fields, so the two are added.
            il.x = layer_number(layer, "offsetx", 0.0, path) + layer_number(layer, "x", 0.0, path);
            il.y = layer_number(layer, "offsety", 0.0, path) + layer_number(layer, "y", 0.0, path);
            il.parallax_x = layer_number(layer, "parallaxx", 1.0, path);
            il.parallax_y = layer_number(layer, "parallaxy", 1.0, path);
            il.repeat_x = layer.value("repeatx", false);
            il.repeat_y = layer.value("repeaty", false);
            il.opacity = layer_number(layer, "opacity", 1.0, path);
            il.visible = layer.value("visible", true);
            il.depth = number_property(layer, "depth", 10000);
            // The other fine fields are read only when a file is named; without one they keep
            // their defaults.
            if (const json* f = property(layer, "fine_image");
                f && f->is_string() && !f->get<std::string>().empty()) {
                il.fine_path = folder_of(path) + f->get<std::string>();
                il.fine_x = number_property(layer, "fine_x", 0);
                il.fine_y = number_property(layer, "fine_y", 0);
                il.fine_scale = number_property(layer, "fine_scale", 2);
                il.image_h = std::max(0.0, number_property(layer, "image_height", 0));
                // The fine copy repeats only if the layer itself repeats across and the property
                // asks for it too.
                il.fine_repeat_x = il.repeat_x && number_property(layer, "fine_repeat_x", 0) > 0.5;
                // Written as a negated range so that a NaN scale, for which every comparison is
                // false, is refused as well.
                if (!(il.fine_scale >= 1 && il.fine_scale <= 8) || !std::isfinite(il.fine_x) ||
                    !std::isfinite(il.fine_y))
                    throw ContentError(path,
                                       "image layer \"" + lname +
                                           "\" has a fine copy out of place or scale (1 to 8)");
            }
            room.image_layers.push_back(std::move(il));
        } else if (type == "objectgroup") {
            if (!layer.contains("objects")) continue;
            for (const auto& o : layer["objects"]) {
                PlacedObject po;
                po.layer = lname;
                po.id = whole_field(o, "id", 0, kMaxInt);
                po.type = o.value("type", o.value("class", ""));
                po.x = object_number(o, "x", path, po.id);
                po.y = object_number(o, "y", path, po.id);
                po.width = object_number(o, "width", path, po.id);
                po.height = object_number(o, "height", path, po.id);
                po.is_point = o.value("point", false);
                if (o.contains("gid")) {
                    auto gid =
                        static_cast<std::uint32_t>(whole_number(o["gid"], "gid", 0, 0xffffffffLL));
                    po.is_tile = true;
                    po.flip_x = (gid & kTileFlipX) != 0;
                    po.flip_y = (gid & kTileFlipY) != 0;
                    // A gid that no tileset covers is not an error here: the object stays a tile
                    // object without a sprite. A type given on the object itself wins over the one
                    // of its tile.
                    if (const TileSource* t = room.tile(gid)) {
                        po.tile_sprite = t->sprite;
                        po.top_aligned = t->top_aligned;
                        if (po.type.empty()) po.type = t->type;
                    }
                }
                // Settings keep the order of the map, and a name given twice is stored twice.
                if (o.contains("properties"))
                    for (const auto& p : o["properties"])
                        po.settings.emplace_back(p.at("name").get<std::string>(), setting_of(p));
                // Tested before the object is added, so exactly kMaxMapObjects are allowed,
                // counted over all object layers together.
                if (static_cast<long long>(room.objects.size()) >= kMaxMapObjects)
                    throw ContentError(path, "places more than " + std::to_string(kMaxMapObjects) +
                                                 " objects; no level needs so many");
                room.objects.push_back(std::move(po));
            }
        }
    }
}

// No square of the collision grid starts with more objects than kMaxObjectsPerSquare.
void check_crowding(const RoomData& room, const std::string& path) {
    // Only squares that hold an object take an entry, so the cost follows the number of objects
    // and not the area of the room. An object counts in the square of its x and y alone, whatever
    // its width and height.
    std::unordered_map<long long, int> in_square;
    for (const PlacedObject& o : room.objects) {
        // floor and not a plain cast, which rounds toward zero: with squares of 100 px, x = -5
        // belongs to square -1, while a cast would put it in square 0 with x = 5.
        long long col = static_cast<long long>(std::floor(o.x / kCrowdSquare));
        long long row = static_cast<long long>(std::floor(o.y / kCrowdSquare));
        // Column and row are packed into one key, which is distinct for each square as long as
        // rows stay within a signed 32-bit range. The count is raised before the test, so
        // kMaxObjectsPerSquare itself is still allowed.
        if (++in_square[col * (1ll << 32) + row] > kMaxObjectsPerSquare)
            throw ContentError(
                path, "object " + std::to_string(o.id) + " is one too many in the " +
                          std::to_string(static_cast<int>(kCrowdSquare)) + " px square at (" +
                          std::to_string(col * static_cast<long long>(kCrowdSquare)) + ", " +
                          std::to_string(row * static_cast<long long>(kCrowdSquare)) +
                          "): a map places at most " + std::to_string(kMaxObjectsPerSquare) +
                          " objects in one");
    }
}

}  // namespace

// Returns a complete room or throws; the room is a local until the end, so a failed load leaves
// nothing half filled behind.
RoomData load_room(const std::string& path, const std::string& name) {
    json j = read_json(path);
    RoomData room;
    room.name = name;
    room.file = path;
    try {
        if (j.value("orientation", "orthogonal") != "orthogonal")
            throw ContentError(path, "is not an orthogonal map");
        if (j.value("infinite", false))
            throw ContentError(path, "is an infinite map; rooms have a fixed size");
        // The tile size is read first because the room's size in pixels and every tile layer are
        // derived from it.
        room.tile_w = whole_field(j, "tilewidth", 1, kMaxTilePixels);
        room.tile_h = whole_field(j, "tileheight", 1, kMaxTilePixels);
        const long long w =
            static_cast<long long>(whole_field(j, "width", 0, kMaxTiles)) * room.tile_w;
        const long long h =
            static_cast<long long>(whole_field(j, "height", 0, kMaxTiles)) * room.tile_h;
        // Both sides are tested before the area. A size of zero passes here and is refused after
        // the layers are read.
        if (w > kMaxRoomSide || h > kMaxRoomSide || w * h > kMaxRoomArea)
            throw ContentError(path, "is " + std::to_string(w) + " x " + std::to_string(h) +
                                         " px; a room may be at most " +
                                         std::to_string(kMaxRoomSide) + " px either way and " +
                                         std::to_string(kMaxRoomArea) + " px in area");
        room.width = static_cast<int>(w);
        room.height = static_cast<int>(h);
        room.speed = number_property(j, "speed", 60);
        // A speed that is missing, or not a number or boolean, has already become 60. The negated
        // range refuses NaN too.
        if (!(room.speed >= kMinRoomSpeed && room.speed <= kMaxRoomSpeed))
            throw ContentError(path, "has speed " + json(room.speed).dump() + "; a room runs at " +
                                         std::to_string(static_cast<int>(kMinRoomSpeed)) + " to " +
                                         std::to_string(static_cast<int>(kMaxRoomSpeed)) +
                                         " frames per second");
        room.view1 = number_property(j, "view1", 0) > 0.5;
        if (const json* a = property(j, "actions"); a && a->is_string()) {
            // Splits the list at commas and trims spaces around each name; pieces that are empty
            // or all spaces are dropped. "run, jump ,," gives "run" and "jump".
            std::stringstream ss(a->get<std::string>());
            std::string item;
            while (std::getline(ss, item, ',')) {
                auto b = item.find_first_not_of(' ');
                auto e = item.find_last_not_of(' ');
                if (b != std::string::npos) room.actions.push_back(item.substr(b, e - b + 1));
            }
        }
        if (j.contains("tilesets"))
            for (const auto& ts : j["tilesets"]) add_tileset(room, ts, path);
        if (j.contains("layers")) {
            // The total is checked before any layer is read, as many layers within their own limit
            // could still add up to too much.
            if (declared_tiles(j["layers"], path) > kMaxMapTiles)
                throw ContentError(path, "has more than " + std::to_string(kMaxMapTiles) +
                                             " tiles in all its layers");
            read_layers(room, j["layers"], path);
        }
    } catch (const json::exception& e) {
        throw ContentError(path, std::string("is not a valid map: ") + e.what());
    }
    if (room.width <= 0 || room.height <= 0) throw ContentError(path, "has no size");
    // Runs last because it needs the objects of all layers together.
    check_crowding(room, path);
    return room;
}

}  // namespace qm
