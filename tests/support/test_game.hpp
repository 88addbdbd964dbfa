// A real game on the headless machine for scenario tests: start it, feed it input, run
// frames and look at its state.
#pragma once

#include <string>

#include "engine/engine.hpp"
#include "frame/game.hpp"
#include "persistence/save_store.hpp"
#include "platform/headless/recording_audio.hpp"
#include "record/headless_platform.hpp"

namespace qm::test {

// The file of a test room: tests/rooms/<map>.tmj.
std::string test_room_file(const std::string& map);

class TestGame {
  public:
    explicit TestGame(HeadlessOptions options = {});

    HeadlessPlatform platform;
    Engine& eng() { return *platform.engine; }
    Game& game() { return *platform.game; }
    Globals& g() { return platform.game->g; }
    HeadlessHost& host() { return platform.host; }
    HeadlessWindow& window() { return platform.window; }
    FramePads& pads() { return platform.pads; }
    // What the game asked of its audio.
    RecordingAudio& audio() { return static_cast<RecordingAudio&>(*platform.audio); }

    // Enters room intro (start-up sequence) without running a frame.
    void start() { platform.start(); }
    // Starts, then runs one frame of the intro at whose end `room` is entered.
    void start_in(RoomId room);
    // Registers tests/rooms/<map>.tmj as room `as_room` (its own name when empty; a room of
    // the game's gets this map instead of its own) and returns the room's id.
    RoomId test_room(const std::string& map, const std::string& as_room = "");
    void frames(int n = 1);
    // Runs frames until the room is `room` or `limit` frames have passed; returns the frames
    // run, or -1 when the room never came.
    int run_until_room(RoomId room, int limit);

    // Input, applied before the next frame's begin step.
    void key_down(const std::string& name);
    void key_up(const std::string& name);
    void mouse_move(double x, double y) { eng().input.pointer_move(0, x, y); }
    void mouse_down() { eng().input.pointer_button(0, true); }
    void mouse_up() { eng().input.pointer_button(0, false); }
    // Press and release on the same frame boundary (a full click within one frame).
    void click(double x, double y);

    // Save files in the data folder: write INI text (encoded), read back the decoded INI.
    void write_save(int n, const std::string& ini_text);
    std::string read_save(int n);
    bool save_exists_on_disk(int n);
    double save_number(int n, const std::string& section, const std::string& key, double def);

    std::string room_name() { return eng().room_name(); }
    Instance* first(KindId k) { return eng().first(k); }
};

}  // namespace qm::test
