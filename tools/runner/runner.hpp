// The headless runner: plays the real game without a window, from program start, with
// scripted input; dumps its state as JSON lines and writes screenshots.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "record/headless_platform.hpp"
#include "record/recording.hpp"
#include "record/script.hpp"

namespace qm {

struct RunnerOptions {
    HeadlessOptions platform;
    long frames = 0;
    std::string script_file;
    std::set<long> dump_frames;
    long dump_every = 0;
    std::vector<std::pair<long, std::string>> shots;
    // Where a recording's own shot events go (plain file names only); empty: nowhere.
    std::string shot_dir;
    std::string start_room;   // go there at the end of frame 0
    long profile = -1;        // ... played as this save file (-1: the game's own choice)
    std::string replay_file;  // a recording to play again and check (--frames not needed)
    bool overwrite = false;   // ... and let it replace the save files in --data
    // The soak (see soak.hpp): seeded random input through every room for `frames` frames.
    bool soak = false;
    std::uint64_t soak_seed = 1;
    long soak_visit = 1500;
};

class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads the command line; throws UsageError with the reason.
RunnerOptions parse_runner_options(int argc, char** argv);
extern const char* kRunnerUsage;

// Applies one script event to the running game. As a real pad, a button given by its role is
// pressed as the raw button behind it as well (a recording, which has them all, plays without).
void apply_event(HeadlessPlatform& p, const ScriptEvent& ev,
                 std::vector<std::string>& shots_this_frame, bool as_real_pad = true);
// One JSON object with the whole state of the game after a frame.
std::string dump_state(HeadlessPlatform& p, long frame);
// Forgets the host and audio calls a dump has shown.
void forget_calls(HeadlessPlatform& p);
// Runs; returns the exit code.
int run_runner(const RunnerOptions& options, const std::vector<ScriptEvent>& script,
               std::ostream& out);
// Whether a replay may put the recording's save files into `folder`: yes when it holds none, or
// with overwrite (then said on err); otherwise says what would be replaced and deleted.
bool replay_may_use_folder(const std::string& folder, const Recording& recording, bool overwrite,
                           std::ostream& err);
// Plays a recording again from program start in the save files it started from, checking
// every check line: 0 when all match, 1 at the first that does not (said on err).
int run_replay(RunnerOptions options, const Recording& recording, std::ostream& out,
               std::ostream& err);

}  // namespace qm
