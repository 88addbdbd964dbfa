#include "frame/game.hpp"

#include <filesystem>
#include <set>

#include "audio/sounds.hpp"
#include "engine/content_error.hpp"
#include "engine/content_files.hpp"
#include "engine/files.hpp"
#include "frame/global_controller.hpp"
#include "frame/object.hpp"
#include "frame/room_flow.hpp"

namespace qm {

const char* room_file_name(RoomId id) {
    static const char* const names[] = {
#define QM_ROOM_NAME(name) #name,
        QM_ROOMS(QM_ROOM_NAME)
#undef QM_ROOM_NAME
    };
    return id >= 0 && id < kRoomCount ? names[id] : "";
}

namespace {

// Every image a room draws: the tiles its tile layers use and its image layers.
void add_room_images(const RoomData& room, std::set<std::string>& images) {
    for (const TileLayer& layer : room.tile_layers) {
        for (std::uint32_t gid : layer.gids) {
            if ((gid & kTileGidMask) == 0) continue;
            const TileSource* src = room.tile(gid);
            if (!src)
                throw ContentError(room.file, "tile layer \"" + layer.name + "\" uses tile " +
                                                  std::to_string(gid & kTileGidMask) +
                                                  ", which no tileset has");
            images.insert(src->image_path);
        }
    }
    for (const ImageLayer& layer : room.image_layers) {
        if (layer.image_path.empty())
            throw ContentError(room.file, "image layer \"" + layer.name + "\" has no image");
        images.insert(layer.image_path);
        if (!layer.fine_path.empty()) images.insert(layer.fine_path);
    }
}

}  // namespace

void check_room_images(const RoomData& room) {
    std::set<std::string> images;
    add_room_images(room, images);
    for (const std::string& image : images) check_png_file(image);
}

Game::Game(Engine& engine, std::string dir, GameOptions opts)
    : eng(engine), saves(engine.files(), g), content_dir(std::move(dir)), options(opts) {
    eng.user = this;
    load_content();
    register_kinds(*this);
    eng.room_action = [this](const std::string& a) { room_action(a); };
    eng.on_program_restart = [this] { g = Globals{}; };
}

void Game::load_content() {
    namespace fs = std::filesystem;
    std::string manifest = content_dir + "/sprites/manifest.json";
    bool strict = options.strict_content;
    if (strict || fs::exists(file_path(manifest))) eng.sprites.load(manifest);
#define QM_SPRITE_LOAD(name, min_frames)                                                         \
    spr.name = strict ? eng.sprites.require(#name) : eng.sprites.id(#name);                      \
    if (strict && eng.sprites.frames(spr.name) < (min_frames))                                   \
        throw ContentError(manifest, "sprite \"" #name "\" needs at least " #min_frames " frame" \
                                                                                        "s");
    QM_SPRITES(QM_SPRITE_LOAD)
#undef QM_SPRITE_LOAD
    // Broken content stops the game here rather than in the middle of play: every sheet is
    // checked before the renderer decodes it, and every room is read now (the engine keeps
    // the maps) with the images it draws, or, for the game, while the intro plays.
    const bool check = checks_content();
    std::set<std::string> images;
    if (check) {
        for (std::size_t i = 0; i < eng.sprites.size(); ++i)
            images.insert(eng.sprites.get(static_cast<SpriteId>(i))->image_path);
        for (const std::string& image : images) check_png_file(image);
    }
    eng.load_sprite_images();
    for (const std::string& image : images)
        if (eng.preload_image(image) < 0) throw ContentError(image, "cannot be read as an image");
    std::string paths = content_dir + "/paths";
    if (strict || fs::is_directory(file_path(paths))) eng.paths.load_folder(paths);
    for (RoomId r = 0; r < kRoomCount; ++r) {
        std::string path = content_dir + "/rooms/" + room_file_name(r) + ".tmj";
        eng.add_room(room_file_name(r), path);
    }
    if (check && options.rooms_in_background) {
        // The sheets were checked above; a room's own images are checked as its map is read.
        eng.read_rooms_in_background([images](const RoomData& room) {
            std::set<std::string> room_images;
            add_room_images(room, room_images);
            for (const std::string& image : room_images)
                if (!images.count(image)) check_png_file(image);
        });
    } else if (check) {
        std::set<std::string> room_images;
        for (RoomId r = 0; r < kRoomCount; ++r) add_room_images(eng.room_map(r), room_images);
        for (const std::string& image : room_images) {
            if (images.count(image)) continue;
            check_png_file(image);
            if (eng.preload_image(image) < 0)
                throw ContentError(image, "cannot be read as an image");
        }
    }
    load_sounds(*this);
}

void Game::start() {
    eng.start(room_intro);
    // The intro always ends in the main menu: its images are decoded while the intro plays,
    // so that its first frame does not wait for them.
    eng.prefetch_room_images(room_main_menu);
}

// The rooms' creation actions, by the names the maps give them.
void Game::room_action(const std::string& action) {
    GlobalController* gc = the_controller(*this);
    if (action == "reset_save_file_to_start") {
        if (gc) gc->save_file_to_start = -1;
    } else if (action == "set_tutorial_played") {
        if (gc) gc->tutorial_played = 1;
    } else if (action == "alpha_on") {
        allow_alpha(*this, 1);
    } else if (eng.on_content_problem) {
        eng.on_content_problem(eng.room_data().file + ": unknown creation action \"" + action +
                               "\"");
    }
}

}  // namespace qm
