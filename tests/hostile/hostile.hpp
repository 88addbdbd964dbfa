// Helpers for the hostile-environment scenarios: folders of their own, raw files, a game
// played in a child process (for what only a process can have: its own limits, user, audio
// configuration), and the rooms entered the way the game's buttons do it.
#pragma once

#include <functional>
#include <string>

#include "support/test_game.hpp"

namespace qm::hostile {

struct TempDir {
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string path;
};

std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);

// Runs body in a child process; returns the child's exit code (-1 when it died) and fills err
// with what it printed on stderr.
int in_child(const std::function<int()>& body, std::string& err);

// Lines of text (ending in a line break).
int line_count(const std::string& text);

// A fresh game on the data folder, started (the intro's first frame has run).
HeadlessOptions options_for(const std::string& data_dir);
// Goes to `room` with `profile` at the end of the next frame and runs `frames` frames.
void enter(test::TestGame& t, RoomId room, double profile, int frames = 3);
// Plugs a pad into slot 0 and presses its A button for a frame: gamepad mode (stored).
void use_pad(test::TestGame& t);

}  // namespace qm::hostile
