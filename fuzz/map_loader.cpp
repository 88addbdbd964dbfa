// A room's Tiled map as the game loads it from its file, with an external tileset beside it.
//
// The input is the map's JSON; when it holds a line "--- tileset", what follows that line is
// written beside the map as "tiles.tsj", which the map may name as a tileset source. Tilesets
// it names that are not there must give a clean error like every other fault.
//
// Rules: load_room either returns a room the engine can use (positive tile and room sizes,
// every tile layer exactly columns x rows) or throws ContentError naming the map or its
// tileset; nothing else escapes and nothing crashes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>
#include <string_view>

#include "check.hpp"
#include "engine/content_error.hpp"
#include "engine/room.hpp"

namespace {

// A folder of this process's own, removed when the run ends.
char g_folder[] = "/tmp/qm-fuzz-map-XXXXXX";

void remove_folder() {
    std::remove((std::string(g_folder) + "/room.tmj").c_str());
    std::remove((std::string(g_folder) + "/tiles.tsj").c_str());
    ::rmdir(g_folder);
}

const std::string& folder() {
    static const std::string dir = [] {
        if (!::mkdtemp(g_folder)) {
            std::perror("mkdtemp");
            std::abort();
        }
        std::atexit(remove_folder);
        return std::string(g_folder);
    }();
    return dir;
}

void put(const std::string& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    FUZZ_CHECK(out.good(), "cannot write the fuzz input");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view map = input, tileset;
    constexpr std::string_view kSplit = "\n--- tileset\n";
    bool has_tileset = false;
    if (auto at = input.find(kSplit); at != std::string_view::npos) {
        map = input.substr(0, at);
        tileset = input.substr(at + kSplit.size());
        has_tileset = true;
    }
    const std::string map_path = folder() + "/room.tmj";
    const std::string tileset_path = folder() + "/tiles.tsj";
    put(map_path, map);
    if (has_tileset)
        put(tileset_path, tileset);
    else
        std::remove(tileset_path.c_str());

    try {
        qm::RoomData room = qm::load_room(map_path, "fuzz");
        FUZZ_CHECK(room.width > 0 && room.height > 0, "a room without a size");
        FUZZ_CHECK(room.tile_w > 0 && room.tile_h > 0, "a room without a tile size");
        for (const qm::TileLayer& l : room.tile_layers) {
            FUZZ_CHECK(l.columns >= 0 && l.rows >= 0, "a tile layer of negative size");
            FUZZ_CHECK(l.tile_w > 0 && l.tile_h > 0, "a tile layer without a tile size");
            FUZZ_CHECK(l.gids.size() ==
                           static_cast<std::size_t>(l.columns) * static_cast<std::size_t>(l.rows),
                       "a tile layer with the wrong number of tiles");
        }
        for (const auto& [gid, src] : room.tiles) {
            FUZZ_CHECK(gid != 0 && gid <= qm::kTileGidMask, "a tile id outside Tiled's range");
            FUZZ_CHECK(src.sw > 0 && src.sh > 0, "a tile without a size");
        }
    } catch (const qm::ContentError& e) {
        FUZZ_CHECK(e.file() == map_path || e.file() == tileset_path ||
                       e.file().rfind(folder() + "/", 0) == 0,
                   "a content error that names neither the map nor its tileset");
        FUZZ_CHECK(!e.problem().empty(), "a content error without a reason");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "load_room threw something other than ContentError: %s\n", e.what());
        std::abort();
    }
    return 0;
}
