// The soak: plays every room of the game with seeded random input (keys, mouse, touch, pads
// plugged and unplugged, window resizes, suspends) and checks after every frame that the game
// is still sound and after every room visit that every save file on disk decodes.
//
// One cycle is one program start (on a system chosen per cycle) followed by a visit of every
// room: the intro, the five menus, the main world, the tutorial, After Hours, a bonus level
// started by pressing the hidden hero of a menu, and both ending rooms. Rooms are entered
// through the engine's room change, the way the game's own buttons do it; the random input
// then leads wherever it leads (menus, pauses, quits). A quit starts the program again.
// The same seed plays the same run.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace qm {

struct SoakOptions {
    std::uint64_t seed = 1;
    long frames = 200000;              // in total
    long visit_frames = 1500;          // mean length of a room visit
    std::string data_dir;              // empty: a fresh temporary folder, removed afterwards
    std::ostream* progress = nullptr;  // one line per cycle
};

struct SoakReport {
    bool ok = true;
    std::string failure;  // names the seed, the frame, the room and what went wrong
    long frames = 0;
    int cycles = 0, program_starts = 0, visits = 0, bonus_levels_started = 0;
    int save_checks = 0, captures = 0;
    std::map<std::string, long> room_frames;  // frames played in each room
    std::vector<long> rss_kb;                 // resident memory after each cycle
    std::vector<long> heap_kb;                // heap in use after each cycle (the game gone)
    std::size_t max_instances = 0;
    std::uint64_t digest = 0;  // of every frame's room, instance count and hero position
    std::string summary() const;
};

SoakReport run_soak(const SoakOptions& options);

// "" when the stored text of a save file is what the game writes (empty, or one line of
// base64 of an INI document carrying the marker key); otherwise the reason.
std::string check_save_text(const std::string& stored);

}  // namespace qm
