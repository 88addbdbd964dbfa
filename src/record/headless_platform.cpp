/*
 * Puts a whole game together without a window and runs it frame by frame. The constructor copies
 * the options into host, window and pads, picks or makes the data folder, and hands the services
 * to the Engine as plain pointers, so they must live as long as engine and game do. A picture
 * takes three calls in order: capture_next_frame(), frame(), then save_capture() or
 * save_capture_in().
 */
#include "record/headless_platform.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <stdexcept>

#include "engine/files.hpp"
#include "platform/disk_files.hpp"
#include "platform/headless/recording_audio.hpp"
#include "platform/headless/shot_renderer.hpp"
#include "platform/sdl/sdl_host.hpp"

namespace qm {

std::filesystem::path temp_folder() {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::temp_directory_path(ec);
    if (!ec && std::filesystem::is_directory(p, ec)) return p;
    // TMPDIR names no folder: the system's own.
    static bool said = false;
    if (!said) {
        said = true;
        const char* named = std::getenv("TMPDIR");
        std::fprintf(stderr, "quillmoor: TMPDIR (%s) is no folder; temporary files go to /tmp\n",
                     named ? named : "");
    }
    return "/tmp";
}

std::string default_content_dir() {
    std::error_code ec;
    // The rooms subfolder has to be there for either place to count; when neither has it, the
    // first path is returned all the same.
    if (std::filesystem::is_directory(file_path(QUILLMOOR_CONTENT_DIR "/rooms"), ec))
        return QUILLMOOR_CONTENT_DIR;
    const std::string beside = program_folder() + "content";
    if (std::filesystem::is_directory(file_path(beside + "/rooms"), ec)) return beside;
    return QUILLMOOR_CONTENT_DIR;
}

std::string make_temp_folder(const std::filesystem::path& base, const std::string& prefix) {
    namespace fs = std::filesystem;
    std::random_device random;
    constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = prefix;
        for (int i = 0; i < 8; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
        std::error_code ec;
        // create_directory returns false, without an error, for a folder that is already there, so
        // the loop tries another name. A real failure, such as a missing base, uses up the 100
        // attempts and ends in the throw.
        if (fs::create_directory(base / name, ec)) return path_text(base / name);
    }
    throw std::runtime_error("cannot make a temporary data folder in " + path_text(base));
}

HeadlessPlatform::HeadlessPlatform(HeadlessOptions opts) : options(std::move(opts)) {
    host.system = options.os;
    host.version = options.os_version;
    host.touchscreen = options.touchscreen;
    host.saf = options.saf;
    host.keyboard = options.keyboard;
    pads.support = options.gamepads;
    window.w = options.window_w;
    window.h = options.window_h;
    window.display_dpi = options.dpi;
    window.is_fullscreen = options.fullscreen;

    data_dir = options.data_dir;
    if (data_dir.empty()) {
        data_dir = make_temp_folder(temp_folder(), "quillmoor-");
        temp_dir_ = true;
    } else {
        std::error_code ec;
        std::filesystem::create_directories(file_path(data_dir), ec);
    }
    files = std::make_unique<DiskFileStore>(data_dir);
    audio = std::make_unique<RecordingAudio>();
    // Kept in a local so that ShotRenderer can take the address first; the later move into metrics
    // passes on ownership and leaves the object where it is.
    auto fonts = std::make_unique<TtfFonts>(options.content_dir + "/fonts/fonts.json",
                                            options.strict_content && options.check_content);
    if (options.screenshots)
        renderer = std::make_unique<ShotRenderer>(options.shot_text ? fonts.get() : nullptr);
    else
        renderer = std::make_unique<NullRenderer>();
    metrics = std::move(fonts);

    Services s;
    s.renderer = renderer.get();
    s.metrics = metrics.get();
    s.audio = audio.get();
    s.files = files.get();
    s.host = &host;
    s.window = &window;
    s.pads = &pads;
    engine = std::make_unique<Engine>(s);
    // Seeded before the Game is made, so that random numbers drawn from its constructor on follow
    // from the seed.
    engine->rng.seed(options.seed);
    GameOptions go;
    go.strict_content = options.strict_content;
    go.check_content = options.check_content;
    game = std::make_unique<Game>(*engine, options.content_dir, go);
}

HeadlessPlatform::~HeadlessPlatform() {
    // The game goes first because it refers to the engine, and both go before the data folder they
    // work in is removed.
    game.reset();
    engine.reset();
    // A folder named by the caller stays. Errors are dropped, since a destructor must not throw.
    if (temp_dir_) {
        std::error_code ec;
        std::filesystem::remove_all(file_path(data_dir), ec);
    }
}

void HeadlessPlatform::start() {
    game->start();
}

void HeadlessPlatform::frame() {
    // Only a captured frame is drawn; the others run their draw events without the work of
    // drawing (text layout, sprite lookups).
    engine->draw.enabled = capture_armed_;
    engine->run_frame();
    capture_armed_ = false;
}

void HeadlessPlatform::capture_next_frame() {
    // Without options.screenshots the renderer is a NullRenderer: the cast gives null and the call
    // does nothing.
    if (auto* shot = dynamic_cast<ShotRenderer*>(renderer.get())) {
        shot->arm();
        capture_armed_ = true;
    }
}

bool HeadlessPlatform::save_capture(const std::string& path) {
    auto* shot = dynamic_cast<ShotRenderer*>(renderer.get());
    return shot && shot->save(path);
}

bool HeadlessPlatform::save_capture_in(const std::string& folder, const std::string& name) {
    auto* shot = dynamic_cast<ShotRenderer*>(renderer.get());
    return shot && shot->save_in(folder, name);
}

}  // namespace qm
