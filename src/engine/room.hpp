// Rooms as the level files give them: Tiled maps in JSON (content/rooms/<room>.tmj).
//
// Map properties: "speed" (frames per second, default 60), "view1" (bool: the menu camera
// is drawn over the game camera), "actions" (comma-separated creation actions the game runs
// after every placed instance has been created).
// Object layers, in layer order and then object order, are the placed instances: the object's
// type is its kind, its id the placed-instance number, its custom properties its settings.
// A rectangle object places the instance's sprite over the rectangle (giving its scale); a
// tile object places it over the tile image (flips mirror it); a point object puts the
// instance's origin on the point. Tile and image layers are drawn at their "depth" property.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/types.hpp"

namespace qm {

struct SettingValue {
    bool is_number = true;
    double number = 0;
    std::string text;
};

struct PlacedObject {
    std::string type;
    int id = 0;
    std::string layer;
    double x = 0, y = 0, width = 0, height = 0;
    bool is_point = false;
    bool is_tile = false;
    bool flip_x = false, flip_y = false;
    bool top_aligned = false;  // (x, y) is the tile's top-left corner, not its bottom-left
    std::string tile_sprite;   // the sprite a tile object shows (its tile's "sprite" property)
    std::vector<std::pair<std::string, SettingValue>> settings;
};

struct TileSource {
    std::string image_path;  // full path
    int sx = 0, sy = 0, sw = 0, sh = 0;
    std::string sprite;        // "sprite" property of the tile, if any
    std::string type;          // type of the tile, if any
    bool top_aligned = false;  // the tileset places tile objects by their top-left corner
    // Terrain tiles that join as boxes: the sides ("t", "b", "l", "r") where the tile shows
    // the terrain's edge; "-" for a box tile with none open; empty for any other tile.
    std::string open_sides;
    // ... and the inner corners ("tl", "tr", "bl", "br", space-separated) it draws notched,
    // where the terrain turns a concave corner.
    std::string corners;
};

struct TileLayer {
    std::string name;
    double depth = 1000;
    int columns = 0, rows = 0;
    int tile_w = 32, tile_h = 32;
    double offset_x = 0, offset_y = 0;
    double parallax_x = 1, parallax_y = 1;
    double opacity = 1;
    bool visible = true;
    std::vector<std::uint32_t> gids;  // with Tiled's flip bits
};

struct ImageLayer {
    std::string name;
    std::string image_path;
    double depth = 10000;
    double x = 0, y = 0;
    double parallax_x = 1, parallax_y = 1;
    bool repeat_x = false, repeat_y = false;
    double opacity = 1;
    bool visible = true;
    // A sharper copy of the part of the image a magnified view sees (the menus' camera):
    // fine_scale pixels a room pixel, its corner at (fine_x, fine_y) from the layer's origin.
    // Empty when the layer has none. image_h: the height of the layer's own image (0 if not
    // given): the copy need not reach above or below it. fine_repeat_x: the copy is as wide as
    // the image and repeats sideways as it does.
    std::string fine_path;
    double fine_x = 0, fine_y = 0, fine_scale = 2, image_h = 0;
    bool fine_repeat_x = false;
};

struct RoomData {
    std::string name;
    std::string file;
    int width = 0, height = 0;  // pixels
    int tile_w = 32, tile_h = 32;
    double speed = 60;
    bool view1 = false;
    std::vector<std::string> actions;
    std::vector<PlacedObject> objects;
    std::vector<TileLayer> tile_layers;
    std::vector<ImageLayer> image_layers;
    // Tile sources by global tile id (without flip bits).
    std::unordered_map<std::uint32_t, TileSource> tiles;
    const TileSource* tile(std::uint32_t gid) const;
};

inline constexpr std::uint32_t kTileFlipX = 0x80000000u;
inline constexpr std::uint32_t kTileFlipY = 0x40000000u;
inline constexpr std::uint32_t kTileFlipD = 0x20000000u;
inline constexpr std::uint32_t kTileGidMask = 0x1fffffffu;

// What a map may ask for, far beyond what any level needs (the main world is 11904 x 3456 px
// with 509 objects, at most 12 of them in one 64 px square, and three layers of 40,176
// tiles); a map past them is refused when it is read, naming the file, instead of taking the
// game's memory or its frames.
inline constexpr long long kMaxMapFileBytes = 32ll << 20;  // the .tmj (and a tileset's) file
inline constexpr long long kMaxMapValues = 8ll << 20;      // JSON values in it
inline constexpr long long kMaxRoomSide = 1ll << 20;       // px, either way
inline constexpr long long kMaxRoomArea = 1ll << 31;       // px, width x height
inline constexpr long long kMaxLayerTiles = 1ll << 20;     // tiles in one layer
inline constexpr long long kMaxMapTiles = 1ll << 22;       // tiles in all layers
inline constexpr long long kMaxMapObjects = 1ll << 17;     // placed instances
// Placed instances whose origins lie in one square of the collision grid: a crowd costs every
// query near it what it holds, so a map may not pile its objects up.
inline constexpr int kMaxObjectsPerSquare = 24;
inline constexpr double kCrowdSquare = 64;          // px, the collision grid's cell
inline constexpr double kMaxObjectReach = 1 << 21;  // px: positions and sizes of objects
inline constexpr double kMinRoomSpeed = 1, kMaxRoomSpeed = 1000;  // frames per second
// Images (tilesets, image layers, sprite sheets): either side, and in all.
inline constexpr long long kMaxImageSide = 8192;
inline constexpr long long kMaxImageArea = 1ll << 24;

// Reads a map; throws ContentError naming the file and the problem.
RoomData load_room(const std::string& path, const std::string& name);

}  // namespace qm
