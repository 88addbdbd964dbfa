// Recordings: a played session written as it happens, so that the runner can play it again
// frame for frame and check that the game went the same way.
//
// A recording is a text file, one line each:
//   quillmoor-recording 1
//   system NAME | os_version N | window W H | dpi N | fullscreen 0|1 | gamepads 0|1 | seed N
//   save N "TEXT"                 save file N as it was at the start (base64 of its bytes);
//                                 a missing file has no line
//   FRAME VERB ARGS               an event applied before the first room is built (the pads
//                                 already attached)
//   start                         the game starts
//   FRAME VERB ARGS               an event applied before that frame, in the script format
//   check FRAME DIGEST n=COUNT I=HASH ...
//                                 the game's state after that frame: its digest, the number
//                                 of state items and the items whose hash changed since the
//                                 last check (all of them in the first)
//   end FRAMES                    the game ended after this many frames (missing when the
//                                 recording was cut off, by a crash for instance)
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/host.hpp"
#include "record/script.hpp"

namespace qm {

class Engine;
class FileStore;
class Game;
class GamepadLayer;
class FramePads;
class Input;

// Frames from one check line to the next.
inline constexpr long kCheckInterval = 60;

// What the recorded session started from: the machine it ran on and the save files.
struct RecordingStart {
    Os system = Os::linux;
    double os_version = 0;
    int window_w = 1366, window_h = 768;
    double dpi = 96;
    bool fullscreen = false;
    bool gamepads = true;
    std::uint64_t seed = 1;
    // The save files' texts by number; nothing for a missing file.
    std::vector<std::optional<std::string>> saves;
};

// Reads the save files 0 to 11 from the store.
std::vector<std::optional<std::string>> read_save_files(FileStore& files);

// The game's state as a check sees it: the room, every global, every instance's kind,
// number, position and speeds, and the save files' texts, one hash per item.
struct StateItems {
    std::vector<std::uint32_t> hashes;
    std::vector<std::string> names;  // filled only when asked for
    std::uint64_t digest() const;
};
StateItems collect_state(Engine& engine, Game& game, FileStore& files, bool with_names);

struct RecordedCheck {
    long frame = 0;
    int line = 0;
    std::uint64_t digest = 0;
    std::size_t count = 0;
    std::vector<std::pair<std::size_t, std::uint32_t>> changed;  // item, its hash
};

struct Recording {
    RecordingStart start;
    std::vector<ScriptEvent> before_start;
    std::vector<ScriptEvent> events;
    std::vector<RecordedCheck> checks;
    long end_frame = -1;  // -1: cut off
    // Frames to play again: to the end, or to the last whole frame the file tells of.
    long frames() const;
};

// Throws ScriptError naming the first line that does not parse.
Recording parse_recording(const std::string& text);

// Writes a recording as the game plays. Lines are collected in memory and written out by
// flush(), which the game calls at the end of every frame, so a crash loses no whole frame.
class RecordingWriter {
  public:
    // Opens (replaces) the file; throws std::runtime_error when it cannot.
    explicit RecordingWriter(const std::string& path);
    ~RecordingWriter();
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    void header(const RecordingStart& start);
    void event(const ScriptEvent& ev);
    void started();
    void check(long frame, const StateItems& state);
    void end(long frames);
    // Writes what was collected; false once a write failed.
    bool flush();
    const std::string& path() const { return path_; }

  private:
    void line(const std::string& text);
    std::string path_;
    std::FILE* out_ = nullptr;
    std::string buffer_;
    std::vector<std::uint32_t> last_;
    bool ok_ = true;
};

// Follows the recorded checks during a replay.
class CheckFollower {
  public:
    // Nothing when the state matches the check; else the first item that differs.
    std::optional<std::string> verify(const RecordedCheck& check, Engine& engine, Game& game,
                                      FileStore& files);

  private:
    std::vector<std::uint32_t> expected_;
};

// The input events the window delivered between two frames, found by comparing the game's
// input state before and after: keys, the mouse and two more fingers.
class InputWatch {
  public:
    void before(const Input& in);
    // Events that take the input from what before() saw to its state now.
    void changes(const Input& in, long frame, std::vector<ScriptEvent>& out) const;

  private:
    std::vector<char> keys_;
    double px_[3] = {0, 0, 0}, py_[3] = {0, 0, 0};
    bool pheld_[3] = {false, false, false};
};

// Brings the pads the game reads (mirror) up to the machine's pads (live), as the script's
// pad events; the game reads only the mirror, so that a replay reads exactly the same.
void sync_pads(const GamepadLayer& live, FramePads& mirror, long frame,
               std::vector<ScriptEvent>& out);

// Applies a pad event to scripted pads (the runner's and the game's mirror).
void apply_pad_event(FramePads& pads, const ScriptEvent& ev);

}  // namespace qm
