// One running game: the engine it runs on, its globals, its content ids and its save store.
// Every object reaches it through GameObject::game().
#pragma once

#include <string>

#include "build_credits.hpp"
#include "engine/engine.hpp"
#include "engine/fonts.hpp"
#include "frame/globals.hpp"
#include "frame/kinds.hpp"
#include "frame/sprite_names.hpp"
#include "persistence/save_store.hpp"

namespace qm {

// The rooms, in the room list's order: each is content/rooms/<name>.tmj and room_<name> in
// the code.
#define QM_ROOMS(X) \
    X(intro)        \
    X(main_menu)    \
    X(settings)     \
    X(bonus_levels) \
    X(credits)      \
    X(stats)        \
    X(game)         \
    X(tutorial)     \
    X(after_hours)  \
    X(animation_1)  \
    X(animation_2)

enum RoomName : RoomId {
#define QM_ROOM_ID(name) room_##name,
    QM_ROOMS(QM_ROOM_ID)
#undef QM_ROOM_ID
        kRoomCount
};
const char* room_file_name(RoomId id);
// Checks every image a map draws (its tiles' and its image layers'): throws ContentError
// naming the map or the image when one is missing, damaged or larger than an image may be.
void check_room_images(const RoomData& room);

struct SpriteIds {
#define QM_SPRITE_FIELD(name, min_frames) SpriteId name = -1;
    QM_SPRITES(QM_SPRITE_FIELD)
#undef QM_SPRITE_FIELD
};

// Settings of the build: the developer's web site, the version (the CMake project's, given to
// the game as QUILLMOOR_VERSION) and the credits' personal lines (CMake cache variables
// QUILLMOOR_CREDITS_*).
struct BuildSettings {
    std::string web_host = "https://quillmoor.example.org";
    std::string version = QUILLMOOR_VERSION;
    std::string developer = credits::developer;
    std::string developer_site = credits::developer_site;
    std::string ownership = credits::ownership;
    std::string testers = credits::testers;
};

struct GameOptions {
    // False: missing sprites or paths are left out instead of stopping the game (tools and
    // tests that do not need them).
    bool strict_content = true;
    // With strict content: read every room map and check every image, sound and font file
    // at start-up, so that broken content stops the game at once, naming the file, instead
    // of in the middle of play (the game and the runner; scenario tests leave it off).
    bool check_content = true;
    // With the checks: every room map but the first room's is read (and its tiles and images
    // checked) on a thread of its own while the game starts, instead of before its first
    // frame; a broken map then stops the game as it is found, during the intro (the game).
    // Off: all of it before the first frame (the runner and the content checker, whose runs
    // must stop at start-up).
    bool rooms_in_background = false;
};

class Game {
  public:
    // Registers every kind and reads the content under content_dir (sprites, paths, rooms).
    // Throws ContentError naming the file when the content is unusable.
    Game(Engine& engine, std::string content_dir, GameOptions options = {});
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Starts the run in room intro.
    void start();

    Engine& eng;
    Globals g;
    SaveStore saves;
    SpriteIds spr;
    BuildSettings build;
    std::string content_dir;
    GameOptions options;

    // Whether start-up checks every content file (strict content with check_content).
    bool checks_content() const { return options.strict_content && options.check_content; }
    Os os() const { return eng.host().os(); }
    RoomId room() const { return eng.room(); }
    bool in_room(RoomId r) const { return eng.room() == r; }
    void goto_room(RoomId r) { eng.goto_room(r); }

    static Game& of(Engine& e) { return *static_cast<Game*>(e.user); }

    // What the hero's code answers the input layer, installed when it registers its kinds
    // (nullptr until then): the address of the hero's touch_buttons_activated (nullptr when no
    // hero is in the room), and the pause for an active pad lost during play.
    double* (*touch_flag_lookup)(Game&) = nullptr;
    void (*pad_loss_pause)(Game&) = nullptr;

  private:
    void load_content();
    void room_action(const std::string& action);
};

}  // namespace qm
