// Quillmoor in a browser: the same game on SDL's canvas, Emscripten's OpenAL, the content
// unpacked at /content and the saves in the browser's storage. The page (page.js) reads the
// stored saves back first and then calls quillmoor_begin; the frames run from the browser's
// animation callback at the display's rate, with the game's fixed step.
#include <SDL.h>
#include <emscripten.h>
#include <malloc.h>

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "audio/sounds.hpp"
#include "engine/content_error.hpp"
#include "engine/engine.hpp"
#include "frame/game.hpp"
#include "menus/button.hpp"
#include "platform/openal/openal_audio.hpp"
#include "platform/sdl/cpu_renderer.hpp"
#include "platform/sdl/gpu_renderer.hpp"
#include "platform/sdl/sdl_gamepads.hpp"
#include "platform/sdl/ttf_fonts.hpp"
#include "platform/web/web_files.hpp"
#include "platform/web/web_host.hpp"
#include "platform/web/web_window.hpp"

namespace {

constexpr const char* kContent = "/content";
// Frames run in one animation callback at most: after a longer stall (a hidden tab) the game
// goes on from where it was instead of rushing.
constexpr int kMostFramesAtOnce = 4;
// A display close to the room speed runs exactly one frame per callback (ms of jitter).
constexpr double kSnapMs = 1.5;

struct WebGame {
    qm::WebWindow window;
    qm::WebHost host;
    qm::WebFileStore files;
    qm::TtfFonts fonts{std::string(kContent) + "/fonts/fonts.json", true};
    // WebGL when the browser draws it on a GPU; when its WebGL is a software rasteriser (the
    // page tells by QUILLMOOR_RENDERER, as on the desktop), the game draws on the CPU into the
    // canvas's pixels, for a fraction of the CPU that emulating a GPU costs.
    qm::CpuRenderer* cpu = nullptr;
    std::unique_ptr<qm::SdlRenderer> renderer = make_renderer();
    qm::SdlGamepads pads{qm::WebFileStore::kFolder};
    qm::OpenAlAudio audio{qm::OpenAlAudio::kDefaultSources,
                          true};  // each sound decoded when first played
    std::unique_ptr<qm::Engine> engine;
    std::unique_ptr<qm::Game> game;
    double last_ms = -1;
    double owed_ms = 0;
    long frames = 0;
    std::string room;
    double is_spanish = -2;
    bool more_in = false;
    bool held = false;  // a frame waits for the rest of the content before it finishes

    WebGame() {
        qm::Services s;
        s.renderer = renderer.get();
        s.metrics = &fonts;
        s.audio = &audio;
        s.files = &files;
        s.host = &host;
        s.window = &window;
        s.pads = &pads;
        engine = std::make_unique<qm::Engine>(s);
        engine->rng.seed(static_cast<std::uint64_t>(emscripten_get_now() * 1000));
        game = std::make_unique<qm::Game>(*engine, kContent, options());
        game->start();
    }

    std::unique_ptr<qm::SdlRenderer> make_renderer() {
        if (window.sdl_renderer())
            return std::make_unique<qm::GpuRenderer>(window.sdl_renderer(), &fonts);
        auto on_cpu = std::make_unique<qm::CpuRenderer>(window.frame_surface(), &fonts);
        cpu = on_cpu.get();
        return on_cpu;
    }

    // Nothing is read before it is needed: a room's map when the room is first entered, its
    // backdrops when first drawn, a sound when first played. The pack holds the same files
    // that the content checker validates in the tests, and the page checks that it arrived
    // whole; a map that cannot be read still stops the game with its file named.
    static qm::GameOptions options() {
        qm::GameOptions o;
        o.check_content = false;
        return o;
    }

    // Whether the rest of the content (everything but the intro's part) is in /content.
    bool more_content() {
        if (!more_in) more_in = EM_ASM_INT({ return Module.quillmoor.moreIn ? 1 : 0; }) != 0;
        return more_in;
    }

    void frame() {
        if (held) {
            // A frame that leaves its room waits, drawn and shown, until the rest is in.
            if (!more_content()) return;
            held = false;
            finish();
            return;
        }
        if (!window.pump(*engine, [this](const SDL_Event& e) { pads.handle_event(e); })) return;
        engine->step_frame();
        if (cpu) cpu->set_output_surface(window.frame_surface());
        engine->draw_frame();
        window.present();
        if (engine->room_change_pending() && !more_content()) {
            held = true;
            EM_ASM({ Module.quillmoor.waitForMore(); });
            return;
        }
        finish();
    }

    void finish() {
        engine->finish_frame();
        ++frames;
        if (engine->room_name() != room) {
            room = engine->room_name();
            std::printf("quillmoor: room %s\n", room.c_str());
            std::fflush(stdout);
        }
        if (game->g.is_spanish != is_spanish) {
            is_spanish = game->g.is_spanish;
            EM_ASM({ Module.quillmoor.language($0); }, is_spanish);
        }
    }

    // One animation callback: as many fixed steps as the time since the last one holds.
    void tick() {
        double now = emscripten_get_now();
        double speed = engine->room_data().speed > 0 ? engine->room_data().speed : 60;
        double step = 1000 / speed;
        if (last_ms < 0) last_ms = now - step;
        double dt = now - last_ms;
        last_ms = now;
        if (dt > step - kSnapMs && dt < step + kSnapMs) dt = step;
        owed_ms += dt;
        if (owed_ms > kMostFramesAtOnce * step) owed_ms = step;
        for (int n = 0; owed_ms >= step && n < kMostFramesAtOnce && !engine->ended(); ++n) {
            frame();
            owed_ms -= step;
        }
    }
};

std::unique_ptr<WebGame> the_game;

void fail(const std::string& message) {
    std::fprintf(stderr, "quillmoor: %s\n", message.c_str());
    EM_ASM({ Module.quillmoor.fail(UTF8ToString($0)); }, message.c_str());
}

void tick() {
    try {
        if (!EM_ASM_INT({ return Module.quillmoor.playing() ? 1 : 0; })) return;
        the_game->tick();
        if (the_game->engine->ended()) {
            emscripten_cancel_main_loop();
            the_game.reset();
            EM_ASM({ Module.quillmoor.ended(); });
        }
    } catch (const std::exception& e) {
        emscripten_cancel_main_loop();
        fail(e.what());
    }
}

}  // namespace

extern "C" {

// Called by the page once the stored saves are back in their folder.
EMSCRIPTEN_KEEPALIVE void quillmoor_begin() {
    try {
        the_game = std::make_unique<WebGame>();
    } catch (const std::exception& e) {
        fail(e.what());
        return;
    }
    EM_ASM({ Module.quillmoor.ready($0); }, the_game->game->g.is_spanish);
    emscripten_set_main_loop(tick, 0, 0);
}

// The game's state for the page's tests, as JSON: the room, the frames run, the logical
// screen, the pause, the renderer (gpu or cpu), every menu button with its label, its text and its
// centre in CSS pixels, and the sounds playing.
EMSCRIPTEN_KEEPALIVE const char* quillmoor_state() {
    static std::string out;
    nlohmann::json j;
    if (!the_game) {
        j["room"] = "";
        j["frames"] = -1;
        j["buttons"] = nlohmann::json::array();
    } else {
        qm::Engine& e = *the_game->engine;
        int css_w = 1, css_h = 1;
        SDL_GetWindowSize(the_game->window.sdl_window(), &css_w, &css_h);
        double to_css_x = static_cast<double>(css_w) / std::max(1, the_game->window.width());
        double to_css_y = static_cast<double>(css_h) / std::max(1, the_game->window.height());
        j["room"] = e.room_name();
        j["frames"] = the_game->frames;
        j["width"] = the_game->game->g.width;
        j["height"] = the_game->game->g.height;
        j["is_spanish"] = the_game->game->g.is_spanish;
        j["paused"] = the_game->game->g.paused;
        j["renderer"] = the_game->cpu ? "cpu" : "gpu";
        // What the wasm memory holds now (it only ever grows to the most it held): in use by
        // everything, and the images' pixels among that.
        struct mallinfo heap = mallinfo();
        j["heap_bytes"] = static_cast<std::size_t>(heap.uordblks);
        j["image_bytes"] = the_game->renderer->image_bytes();
        nlohmann::json buttons = nlohmann::json::array();
        for (qm::Instance* i : e.list(qm::button)) {
            auto* b = static_cast<qm::Button*>(i);
            double wx = 0, wy = 0;
            e.overlay_to_window(b->centre_x(), b->pos_y, wx, wy);
            buttons.push_back({{"label", b->button_text},
                               {"text", b->display_text},
                               {"x", wx * to_css_x},
                               {"y", wy * to_css_y}});
        }
        j["buttons"] = buttons;
        nlohmann::json sounds = nlohmann::json::array();
        for (qm::SoundId id = 0; id < qm::kSoundCount; ++id)
            if (e.audio().state(id).playing > 0) sounds.push_back(qm::sound_name(id));
        j["sounds"] = sounds;
    }
    out = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return out.c_str();
}

}  // extern "C"

int main() {
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
        fail(std::string("cannot start SDL: ") + SDL_GetError());
        return 1;
    }
    // The saves' folder in IndexedDB, read back before the game starts (page.js).
    EM_ASM({ Module.quillmoor.mountSaves(UTF8ToString($0)); }, qm::WebFileStore::kFolder);
    return 0;
}
