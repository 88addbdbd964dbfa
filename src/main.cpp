// Quillmoor: the game in a desktop window.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/content_error.hpp"
#include "engine/engine.hpp"
#include "engine/files.hpp"
#include "frame/game.hpp"
#include "platform/openal/openal_audio.hpp"
#include "platform/sdl/sdl_gamepads.hpp"
#include "platform/sdl/sdl_host.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "platform/sdl/ttf_fonts.hpp"
#include "platform/sdl/sdl_window.hpp"

namespace {

#ifndef QUILLMOOR_INSTALLED_CONTENT
#define QUILLMOOR_INSTALLED_CONTENT "../share/quillmoor"  // relative to the program's folder
#endif

// The content installed beside the program comes first, so that an installed game never
// reads a source tree; else the content of the source tree the program was built from.
std::string find_content() {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string installed = QUILLMOOR_INSTALLED_CONTENT;
    if (char* base = SDL_GetBasePath()) {
        installed = (fs::path(base) / QUILLMOOR_INSTALLED_CONTENT).lexically_normal().string();
        SDL_free(base);
        if (!installed.empty() && installed.back() == '/') installed.pop_back();
        if (fs::is_directory(installed + "/rooms", ec)) return installed;
    }
    if (fs::is_directory(QUILLMOOR_CONTENT_DIR "/rooms", ec)) return QUILLMOOR_CONTENT_DIR;
    throw qm::ContentError(installed, "is missing: the game's content is neither installed there nor in " QUILLMOOR_CONTENT_DIR);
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
    std::fprintf(stderr, "quillmoor: first frame presented at %.6f (%.1f ms after main)\n", epoch, since_main);
}

void fail(const std::string& message) {
    std::fprintf(stderr, "quillmoor: %s\n", message.c_str());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Quillmoor", message.c_str(), nullptr);
}

}  // namespace

int main(int, char**) {
    const auto began = std::chrono::steady_clock::now();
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
        qm::DiskFileStore files(data);
        qm::TtfFonts fonts(content + "/fonts/fonts.json", true);
        qm::SdlRenderer renderer(window.sdl_renderer(), &fonts);
        qm::SdlGamepads pads(data);
        qm::OpenAlAudio audio;

        qm::Services s;
        s.renderer = &renderer;
        s.metrics = &fonts;
        s.audio = &audio;
        s.files = &files;
        s.host = &host;
        s.window = &window;
        s.pads = &pads;
        qm::Engine engine(s);
        engine.rng.seed(SDL_GetPerformanceCounter());
        qm::Game game(engine, content);  // checks every content file first
        game.start();

        // Logic and drawing step at the room speed with a fixed step.
        const Uint64 freq = SDL_GetPerformanceFrequency();
        Uint64 next = SDL_GetPerformanceCounter();
        bool first = true;
        while (!engine.ended()) {
            if (!window.pump(engine, [&pads](const SDL_Event& e) { pads.handle_event(e); })) break;
            engine.run_frame();
            SDL_RenderPresent(window.sdl_renderer());
            if (first) log_first_frame(began);
            first = false;
            double speed = engine.room_data().speed > 0 ? engine.room_data().speed : 60;
            next += static_cast<Uint64>(static_cast<double>(freq) / speed);
            Uint64 now = SDL_GetPerformanceCounter();
            if (now < next) {
                SDL_Delay(static_cast<Uint32>((next - now) * 1000 / freq));
            } else if (now - next > freq / 4) {
                next = now;  // far behind (a long stall): do not rush to catch up
            }
        }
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
