// The whole game on the headless machine: no window, scripted input, recorded audio, a data
// folder of its own. The runner and the scenario tests play the real game through it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "frame/game.hpp"
#include "platform/headless/headless_host.hpp"

namespace qm {

// The content of the source tree the program was built from; where that is missing (a runner or
// a checker unpacked with the Windows game), the content/ folder beside the program.
std::string default_content_dir();

struct HeadlessOptions {
    Os os = Os::linux;
    double os_version = 0;
    bool touchscreen = false;
    bool gamepads = true;  // gamepad support
    bool saf = false;
    bool keyboard = false;  // Android hardware keyboard
    int window_w = 1366, window_h = 768;
    double dpi = 96;
    bool fullscreen = false;
    std::uint64_t seed = 1;
    std::string data_dir;  // empty: a fresh temporary folder, removed afterwards
    std::string content_dir = default_content_dir();
    bool strict_content = true;
    // Check every content file at start-up as the game does (the runner); the scenario
    // tests, which start hundreds of games over content checked by its own tests, skip it.
    bool check_content = false;
    bool screenshots = false;  // able to render frames into images
    bool shot_text = true;     // screenshots show text (off: what lies behind it, for measuring)
};

// The folder for temporary files: TMPDIR's, or /tmp when it names no folder (said once).
std::filesystem::path temp_folder();

// A new folder of our own in base, named prefix and eight letters: a name no folder has yet,
// made in one step that fails when another process made it first. Throws when none can be made.
std::string make_temp_folder(const std::filesystem::path& base, const std::string& prefix);

class HeadlessPlatform {
  public:
    explicit HeadlessPlatform(HeadlessOptions options);
    ~HeadlessPlatform();
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    // Enters room intro (the start-up sequence runs).
    void start();
    // One frame: logic, drawing, end of frame.
    void frame();
    // Renders the next frame into an image of the window's size (needs screenshots on).
    void capture_next_frame();
    // Writes the captured frame as PNG; false when there is none.
    bool save_capture(const std::string& path);
    // ... as the plain file `name` inside `folder` only (a name from an untrusted file).
    bool save_capture_in(const std::string& folder, const std::string& name);

    HeadlessOptions options;
    HeadlessWindow window;
    HeadlessHost host;
    FramePads pads;
    std::unique_ptr<Audio> audio;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<FontMetrics> metrics;
    std::unique_ptr<FileStore> files;
    std::string data_dir;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Game> game;

  private:
    bool temp_dir_ = false;
    bool capture_armed_ = false;
};

}  // namespace qm
