// Quillmoor: the game in a desktop window.
//
// Without options it is just the game. Two tools for players and level makers sit on top:
//   --record FILE|-      writes a recording of the session that quillmoor-run --replay plays
//                        again and checks ("-": a file named by date and time in the
//                        recordings folder beside the saves)
//   --room FILE.tmj|NAME opens that map (or room) as a played level; F5 reads the map again
//   --profile N          the save file such a level plays as (default: a throwaway one that
//                        writes nothing)
#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content_check/content_check.hpp"
#include "engine/content_error.hpp"
#include "engine/engine.hpp"
#include "engine/files.hpp"
#include "frame/game.hpp"
#include "persistence/save_store.hpp"
#include "platform/disk_files.hpp"
#include "platform/frame_pads.hpp"
#include "platform/openal/openal_audio.hpp"
#include "platform/sdl/cpu_renderer.hpp"
#include "platform/sdl/gpu_renderer.hpp"
#include "platform/sdl/sdl_gamepads.hpp"
#include "platform/sdl/sdl_host.hpp"
#include "platform/sdl/sdl_window.hpp"
#include "platform/sdl/ttf_fonts.hpp"
#include "record/recording.hpp"

namespace {

#ifndef QUILLMOOR_INSTALLED_CONTENT
#define QUILLMOOR_INSTALLED_CONTENT "../share/quillmoor"  // relative to the program's folder
#endif

constexpr const char* kUsage =
    "usage: quillmoor [--record FILE|-] [--room FILE.tmj|NAME [--profile N]]\n"
    "  --record FILE   write a recording of this session (quillmoor-run --replay FILE plays it\n"
    "                  again); - names it by date and time in the recordings folder\n"
    "  --room MAP      play that map (a .tmj file or a room's name) straight away; F5 reads\n"
    "                  it again\n"
    "  --profile N     the save file 0 to 11 the map plays as (default: a throwaway one that\n"
    "                  writes nothing)\n";

// The save file a map plays as when none is given; nothing it writes reaches the disk.
constexpr int kThrowawayProfile = 11;
constexpr int kF5 = 116;  // desktop key code

struct CommandLine {
    std::string record;
    std::string room;
    int profile = -1;
};

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

CommandLine parse_command_line(int argc, char** argv) {
    CommandLine c;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw UsageError(a + " needs a value");
            return argv[++i];
        };
        if (a == "--record") {
            c.record = value();
        } else if (a == "--room") {
            c.room = value();
        } else if (a == "--profile") {
            std::string v = value();
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end || n < 0 || n >= qm::kSaveFiles)
                throw UsageError("--profile takes a save file 0 to 11");
            c.profile = static_cast<int>(n);
        } else if (a == "--help" || a == "-h") {
            throw UsageError("");
        } else {
            throw UsageError("unknown option " + a);
        }
    }
    if (c.profile >= 0 && c.room.empty()) throw UsageError("--profile goes with --room");
    if (!c.record.empty() && !c.room.empty())
        throw UsageError("--record plays the game from its start; it does not go with --room");
    return c;
}

// The content installed beside the program comes first, so that an installed game never
// reads a source tree; else the content of the source tree the program was built from.
std::string find_content() {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string installed = QUILLMOOR_INSTALLED_CONTENT;
    if (char* base = SDL_GetBasePath()) {
        installed =
            qm::path_text((qm::file_path(base) / QUILLMOOR_INSTALLED_CONTENT).lexically_normal());
        SDL_free(base);
        while (!installed.empty() && std::string_view(qm::kPathSeparators).find(installed.back()) !=
                                         std::string_view::npos)
            installed.pop_back();
        if (fs::is_directory(qm::file_path(installed + "/rooms"), ec)) return installed;
    }
    if (fs::is_directory(qm::file_path(QUILLMOOR_CONTENT_DIR "/rooms"), ec))
        return QUILLMOOR_CONTENT_DIR;
    throw qm::ContentError(
        installed,
        "is missing: the game's content is neither installed there nor in " QUILLMOOR_CONTENT_DIR);
}

// The per-user data folder where the save files live.
std::string find_data_folder() {
    if (char* pref = SDL_GetPrefPath("Tessbrook", "Quillmoor")) {
        std::string p = pref;
        SDL_free(pref);
        return p;
    }
    std::fprintf(stderr, "quillmoor: no per-user data folder; saves go to the current folder\n");
    return "./";
}

// QUILLMOOR_LOG_FIRST_FRAME=1: say when the first frame reached the window, as wall-clock
// time (for tools that time the start from outside) and as time since main began.
void log_first_frame(std::chrono::steady_clock::time_point began) {
    const char* env = std::getenv("QUILLMOOR_LOG_FIRST_FRAME");
    if (!env || std::string(env) != "1") return;
    using namespace std::chrono;
    double since_main = duration<double, std::milli>(steady_clock::now() - began).count();
    double epoch = duration<double>(system_clock::now().time_since_epoch()).count();
    std::fprintf(stderr, "quillmoor: first frame presented at %.6f (%.1f ms after main)\n", epoch,
                 since_main);
}

// "-": recordings/YYYY-MM-DD_HH-MM-SS.qmrec in the data folder.
std::string recording_path(const std::string& option, const std::string& data) {
    if (option != "-") return option;
    namespace fs = std::filesystem;
    fs::path dir = qm::file_path(data) / "recordings";
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::time_t now = std::time(nullptr);
    char name[64];
    std::strftime(name, sizeof name, "%Y-%m-%d_%H-%M-%S.qmrec", std::localtime(&now));
    return qm::path_text(dir / name);
}

void fail(const std::string& message) {
    std::fprintf(stderr, "quillmoor: %s\n", message.c_str());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Quillmoor", message.c_str(), nullptr);
}

// Writes the session as it is played: what changed between two frames (window, pads, keys,
// pointers), a check every kCheckInterval frames and at the end.
class SessionRecorder {
  public:
    SessionRecorder(const std::string& path, const qm::RecordingStart& start) : out_(path) {
        out_.header(start);
        std::fprintf(stderr, "quillmoor: recording to %s\n", path.c_str());
    }
    void before_pump(const qm::Engine& e, const qm::SdlWindow& w) {
        watch_.before(e.input);
        w_ = w.width();
        h_ = w.height();
        dpi_ = w.dpi();
        fullscreen_ = w.fullscreen();
        suspended_ = w.suspend_pending();
    }
    void after_pump(const qm::Engine& e, const qm::SdlWindow& w, long frame,
                    std::vector<qm::ScriptEvent> events) {
        auto add = [&](const char* verb, std::vector<double> numbers) {
            qm::ScriptEvent ev;
            ev.frame = frame;
            ev.verb = verb;
            ev.numbers = std::move(numbers);
            events.push_back(std::move(ev));
        };
        if (w.width() != w_ || w.height() != h_)
            add("window", {double(w.width()), double(w.height())});
        if (w.dpi() != dpi_) add("dpi", {w.dpi()});
        if (w.fullscreen() != fullscreen_) add("fullscreen", {w.fullscreen() ? 1.0 : 0.0});
        if (w.suspend_pending() && !suspended_) add("suspend", {});
        watch_.changes(e.input, frame, events);
        for (const auto& ev : events) out_.event(ev);
    }
    void events(const std::vector<qm::ScriptEvent>& evs) {
        for (const auto& ev : evs) out_.event(ev);
    }
    void started() { out_.started(); }
    void frame_done(qm::Engine& e, qm::Game& g, qm::FileStore& files, long frame) {
        if (frame % qm::kCheckInterval == qm::kCheckInterval - 1) {
            out_.check(frame, qm::collect_state(e, g, files, false));
            last_check_ = frame;
        }
        out_.flush();
    }
    void finish(qm::Engine& e, qm::Game& g, qm::FileStore& files, long frames) {
        if (frames > 0 && last_check_ != frames - 1)
            out_.check(frames - 1, qm::collect_state(e, g, files, false));
        out_.end(frames);
        if (out_.flush())
            std::fprintf(stderr, "quillmoor: recorded %ld frames in %s\n", frames,
                         out_.path().c_str());
    }

  private:
    qm::RecordingWriter out_;
    qm::InputWatch watch_;
    int w_ = 0, h_ = 0;
    double dpi_ = 0;
    bool fullscreen_ = false, suspended_ = false;
    long last_check_ = -1;
};

// A map played straight from its file: entered at the end of the first frame, read again on
// F5. A map that no longer loads leaves the last good one running, its error on screen.
class RoomSession {
  public:
    RoomSession(qm::Game& game, const std::string& room) : game_(game) {
        qm::Engine& e = game.eng;
        room_ = e.room_id(room);
        if (room_ >= 0) {
            path_ = game.content_dir + "/rooms/" + room + ".tmj";
        } else if (room.size() > 4 && room.compare(room.size() - 4, 4, ".tmj") == 0) {
            path_ = room;
            std::string stem = qm::path_text(qm::file_path(room).stem());
            room_ = e.room_id(stem);
            name_ = stem;
        } else {
            throw qm::ContentError(room, "is neither a room of the game nor a map file (.tmj)");
        }
        if (name_.empty()) name_ = room;
        if (auto error = load()) throw std::runtime_error(*error);
    }
    void enter() { game_.eng.goto_room(room_); }
    // F5: the map read again and the room started over; false when the map no longer loads.
    void reload() {
        if (auto error = load()) {
            notice_ = *error + "#F5 tries again; the last good map keeps running.";
            return;
        }
        enter();
    }
    const std::string& notice() const { return notice_; }

  private:
    // Reads and checks the map; its error when it cannot be read.
    std::optional<std::string> load() {
        qm::RoomData map;
        try {
            map = qm::load_room(path_, name_);
            qm::check_room_images(map);
        } catch (const std::exception& ex) {
            std::fprintf(stderr, "quillmoor: %s\n", ex.what());
            return std::string(ex.what());
        }
        qm::ContentReport report;
        qm::check_room(game_, map, report, !qm::is_game_room(name_));
        notice_.clear();
        for (const auto& p : report.problems) {
            notice_ += (notice_.empty() ? "" : "#") + p.text();
            std::fprintf(stderr, "quillmoor: %s\n", p.text().c_str());
        }
        room_ = game_.eng.add_room(name_, path_);
        std::fprintf(stderr, "quillmoor: playing %s\n", path_.c_str());
        return std::nullopt;
    }
    qm::Game& game_;
    qm::RoomId room_ = -1;
    std::string name_, path_, notice_;
};

// A text over the top of the window, in window pixels.
void draw_notice(qm::Renderer& r, qm::FontMetrics& m, int window_w, const std::string& text) {
    constexpr double kMargin = 12, kScale = 1;
    auto lines = qm::layout_text(m, qm::font_menus, text, (window_w - 2 * kMargin) / kScale);
    double lh = m.line_height(qm::font_menus) * kScale;
    r.set_transform(qm::Transform{});
    r.rect(0, 0, window_w, 2 * kMargin + lh * static_cast<double>(lines.size()),
           qm::Color{90, 0, 0}, 0.85, false, true);
    double y = kMargin;
    for (const auto& l : lines) {
        r.text_line(qm::font_menus, kMargin, y, l.text, kScale, kScale, qm::kWhite, 1, true);
        y += lh;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const auto began = std::chrono::steady_clock::now();
#if defined(__GLIBC__)
    // Images are large and come and go with the rooms: each gets pages of its own, given back
    // when it goes, instead of a heap that keeps the memory of the largest there ever was.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    CommandLine cl;
    try {
        cl = parse_command_line(argc, argv);
    } catch (const UsageError& e) {
        if (*e.what()) std::fprintf(stderr, "quillmoor: %s\n", e.what());
        std::fputs(kUsage, stderr);
        return *e.what() ? 2 : 0;
    }
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "quillmoor: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    int code = 0;
    try {
        std::string content = find_content();
        qm::SdlWindow window("Quillmoor", 1366, 768);
        window.set_icon(content + "/sprites/icon.png");
        qm::DesktopHost host(qm::build_os());
        std::string data = find_data_folder();
        qm::DiskFileStore disk(data);
        // A map played without a save file of its own writes nothing.
        std::optional<qm::ScratchFileStore> scratch;
        if (!cl.room.empty() && cl.profile < 0) {
            scratch.emplace(disk);
            scratch->remove(qm::SaveStore::file_name(kThrowawayProfile));
        }
        qm::FileStore& files = scratch ? static_cast<qm::FileStore&>(*scratch) : disk;
        qm::TtfFonts fonts(content + "/fonts/fonts.json", true);
        // Without a GPU the window's surface is drawn into on the CPU.
        std::unique_ptr<qm::SdlRenderer> drawing;
        qm::CpuRenderer* cpu = nullptr;
        if (window.sdl_renderer()) {
            drawing = std::make_unique<qm::GpuRenderer>(window.sdl_renderer(), &fonts);
        } else {
            auto on_cpu = std::make_unique<qm::CpuRenderer>(window.frame_surface(), &fonts);
            cpu = on_cpu.get();
            drawing = std::move(on_cpu);
        }
        qm::SdlRenderer& renderer = *drawing;
        qm::SdlGamepads pads(data);
        // The game reads the pads as they were at the start of the frame, the way a replay
        // reads them from the recording.
        qm::FramePads pad_view;
        pad_view.support = pads.supported();
        qm::OpenAlAudio audio;

        qm::Services s;
        s.renderer = &renderer;
        s.metrics = &fonts;
        s.audio = &audio;
        s.files = &files;
        s.host = &host;
        s.window = &window;
        s.pads = &pad_view;
        qm::Engine engine(s);
        const std::uint64_t seed = SDL_GetPerformanceCounter();
        engine.rng.seed(seed);
        qm::GameOptions options;
        options.rooms_in_background = true;       // the intro shows while the other rooms are read
        qm::Game game(engine, content, options);  // checks every content file
        std::optional<RoomSession> room;
        if (!cl.room.empty()) room.emplace(game, cl.room);

        std::optional<SessionRecorder> recorder;
        if (!cl.record.empty()) {
            qm::RecordingStart start;
            start.system = host.os();
            start.os_version = host.os_version();
            start.window_w = window.width();
            start.window_h = window.height();
            start.dpi = window.dpi();
            start.fullscreen = window.fullscreen();
            start.gamepads = pads.supported();
            start.seed = seed;
            start.saves = qm::read_save_files(files);
            recorder.emplace(recording_path(cl.record, data), start);
        }
        std::vector<qm::ScriptEvent> pad_events;
        qm::sync_pads(pads, pad_view, 0, pad_events);  // the pads attached before the start
        if (recorder) {
            recorder->events(pad_events);
            recorder->started();
        }
        game.start();
        if (room) {
            game.g.profile = cl.profile >= 0 ? cl.profile : kThrowawayProfile;
            room->enter();
        }

        // Logic and drawing step at the room speed with a fixed step. Whatever reaches the
        // game from outside (window, pads, keys, pointers) changes in the pump, before a frame.
        const Uint64 freq = SDL_GetPerformanceFrequency();
        Uint64 next = SDL_GetPerformanceCounter();
        long frame = 0;
        bool presented = false;
        // A problem with the save files shows over the window for a while once it is said.
        constexpr long kSaveNoticeFrames = 10 * 60;
        std::size_t save_notice_seen = 0;
        long save_notice_until = -1;
        while (!engine.ended()) {
            if (recorder) recorder->before_pump(engine, window);
            if (!window.pump(engine, [&pads](const SDL_Event& e) { pads.handle_event(e); })) break;
            pad_events.clear();
            qm::sync_pads(pads, pad_view, frame, pad_events);
            if (recorder) recorder->after_pump(engine, window, frame, std::move(pad_events));
            if (room && engine.input.key_pressed(kF5)) room->reload();
            // A minimised or hidden window is not drawn (nor presented): the logic runs on.
            const bool seen = !window.unseen();
            if (seen) {
                if (cpu) cpu->set_output_surface(window.frame_surface());
                engine.run_frame();
            } else {
                engine.run_unseen_frame();
            }
            if (recorder) recorder->frame_done(engine, game, files, frame);
            ++frame;
            const std::string& saves_notice = game.saves.notice(game.g.is_spanish > 0.5);
            if (game.saves.notice(false).size() != save_notice_seen) {
                save_notice_seen = game.saves.notice(false).size();
                save_notice_until = frame + kSaveNoticeFrames;
            }
            std::string notice = room ? room->notice() : std::string();
            if (frame < save_notice_until) notice += (notice.empty() ? "" : "#") + saves_notice;
            if (seen && !notice.empty()) draw_notice(renderer, fonts, window.width(), notice);
            if (seen && (!room || frame > 1)) {
                window.present();  // a map shows no intro
                if (!presented) log_first_frame(began);
                presented = true;
            }
            double speed = engine.room_data().speed > 0 ? engine.room_data().speed : 60;
            next += static_cast<Uint64>(static_cast<double>(freq) / speed);
            Uint64 now = SDL_GetPerformanceCounter();
            if (now < next) {
                SDL_Delay(static_cast<Uint32>((next - now) * 1000 / freq));
            } else if (now - next > freq / 4) {
                next = now;  // far behind (a long stall): do not rush to catch up
            }
        }
        if (recorder) recorder->finish(engine, game, files, frame);
    } catch (const qm::ContentError& e) {
        fail(e.what());
        code = 2;
    } catch (const std::exception& e) {
        fail(e.what());
        code = 1;
    }
    SDL_Quit();
    return code;
}
