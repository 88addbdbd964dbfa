// Scenario helpers for the tutorial signs and the ending: a real game on the headless machine
// whose frames are recorded as the text lines and sprite frames drawn on the overlay.
#pragma once

#include <string>
#include <vector>

#include "support/draw_log.hpp"
#include "support/test_game.hpp"

namespace qm::test {

HeadlessOptions ending_options(Os os = Os::linux);

class EndingGame : public TestGame {
  public:
    explicit EndingGame(HeadlessOptions o = ending_options());
    DrawLog drawn;

    // Stores the language (0 English, 1 Spanish) and the ambience volume in save file 0.
    void settings(int spanish, double ambience = 1);
    // Starts the game with save file 0's "General" section holding `general` (INI lines) and
    // enters tests/rooms/<map>.tmj as room `as_room` with `profile` (one frame of the intro
    // first). Returns the room's id.
    RoomId enter(const std::string& map, const std::string& as_room, double profile,
                 const std::string& general = "Lang=0\n");
    // Frames drawn in full (the headless machine otherwise draws only captured frames), so
    // that the recorder sees every one.
    void frames(int n = 1);
    int run_until_room(RoomId room, int limit);
    // The images of the last frame that show frame `frame` of sprite `s`.
    std::vector<Drawn> sprite_frames(SpriteId s, int frame) const;
};

}  // namespace qm::test
