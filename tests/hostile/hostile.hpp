// Helpers for the hostile-environment scenarios: a game played in a child process (for what
// only a process can have: its own limits, user, audio configuration), and the rooms entered
// the way the game's buttons do it. Their folders and raw files come from support/temp_dir.
#pragma once

#include <functional>
#include <string>

#include "support/temp_dir.hpp"
#include "support/test_game.hpp"

namespace qm::hostile {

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
