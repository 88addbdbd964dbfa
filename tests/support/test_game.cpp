/*
 * Drives the headless game for tests: steps its frames, feeds its input and reaches its save files
 * through the platform's own file store. Input only changes the engine's input state; a frame must
 * run before the game reacts to it.
 */
#include "test_game.hpp"

#include "engine/input.hpp"
#include "persistence/base64.hpp"
#include "persistence/ini.hpp"

namespace qm::test {

std::string test_room_file(const std::string& map) {
    return std::string(QUILLMOOR_TEST_DIR) + "/rooms/" + map + ".tmj";
}

TestGame::TestGame(HeadlessOptions options) : platform(std::move(options)) {}

void TestGame::start_in(RoomId room) {
    start();
    eng().goto_room(room);
    frames(1);
}

RoomId TestGame::test_room(const std::string& map, const std::string& as_room) {
    return eng().add_room(as_room.empty() ? map : as_room, test_room_file(map));
}

void TestGame::frames(int n) {
    // Stops early once the game has ended, so fewer than n frames may run.
    for (int i = 0; i < n && !eng().ended(); ++i) platform.frame();
}

int TestGame::run_until_room(RoomId room, int limit) {
    // The room is checked before each frame, so a game already there returns 0. With limit 3, a
    // room entered by the third frame is caught by the check after the loop and returns 3.
    for (int i = 0; i < limit; ++i) {
        if (eng().room() == room) return i;
        platform.frame();
    }
    return eng().room() == room ? limit : -1;
}

void TestGame::key_down(const std::string& name) {
    eng().input.key_event(key_code(name, platform.host.system == Os::android), true);
}

void TestGame::key_up(const std::string& name) {
    eng().input.key_event(key_code(name, platform.host.system == Os::android), false);
}

void TestGame::click(double x, double y) {
    // The one frame run here sees the press; the release comes after it and is left for the next
    // frame the caller runs.
    mouse_move(x, y);
    mouse_down();
    frames(1);
    mouse_up();
}

void TestGame::write_save(int n, const std::string& ini_text) {
    platform.files->write(SaveStore::file_name(n), base64_encode(ini_text));
}

// A missing save and an empty one both give ""; ask save_exists_on_disk to tell them apart.
std::string TestGame::read_save(int n) {
    auto text = platform.files->read(SaveStore::file_name(n));
    return text ? SaveStore::decode_text(*text) : std::string();
}

bool TestGame::save_exists_on_disk(int n) {
    return platform.files->exists(SaveStore::file_name(n));
}

double TestGame::save_number(int n, const std::string& section, const std::string& key,
                             double def) {
    return IniDocument::parse(read_save(n)).number(section, key, def);
}

}  // namespace qm::test
