// Drawing one frame of a busy room through the SDL renderer: two layers of 32 px tiles over
// the whole screen, hundreds of sprites (some mirrored, turned or translucent), the HUD's
// text and a few rectangles and lines, at 1366 × 768.
//
// Software rendering into a surface (what screenshots use), and the accelerated renderer of
// a hidden window when SDL can make one (run under a display, e.g. xvfb-run, to get it).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/draw.hpp"
#include "engine/sprites.hpp"
#include "platform/sdl/gpu_renderer.hpp"
#include "platform/sdl/ttf_fonts.hpp"

namespace qm {
namespace {

// Times how long one fixed scene takes to draw, with its setup left out of the measurement. A
// Scene makes its sheets, sprites and text lines once around an SDL renderer that the caller owns;
// Scene::frame then issues the same draw calls on every pass, following the FramePlan it is given.
// The two software benchmarks share software(), while the accelerated one builds its own window
// and skips itself when SDL can't provide one. In both paths the Scene lives in an inner block, so
// it is gone before its renderer is destroyed.
constexpr int kW = 1366, kH = 768;
constexpr int kTile = 32;
constexpr int kSprites = 600;

// A sheet of cells with rounded, partly transparent shapes, like the game's art.
SDL_Surface* make_sheet(int cell, int cols, int rows, std::uint32_t seed) {
    // The caller owns the returned surface and frees it.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, cell * cols, cell * rows, 32, SDL_PIXELFORMAT_ARGB8888);
    std::mt19937 rng(seed);
    for (int y = 0; y < s->h; ++y) {
        // Rows are found through the pitch, in bytes, because SDL may pad a row beyond its visible
        // pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            int cx = x % cell - cell / 2, cy = y % cell - cell / 2;
            int d2 = cx * cx + cy * cy, r2 = cell * cell / 4;
            // Alpha falls in two steps from the cell's centre. For a 32 px cell r2 is 256: squared
            // distances below 204 are opaque, 204 to 255 are half transparent, and the corners
            // beyond are clear.
            Uint8 a = d2 < r2 * 8 / 10 ? 255 : d2 < r2 ? 128 : 0;
            row[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(rng()), static_cast<Uint8>(rng()),
                                 static_cast<Uint8>(rng()), a);
        }
    }
    return s;
}

struct Scene {
    struct Thing {
        double x, y, xs, ys, angle, alpha;
        int frame;
        bool blend;
    };
    // Member order matters: draw is built from bank, and out holds a plain pointer to fonts.
    // Members are destroyed in reverse, so draw and out go before what they refer to.
    SpriteBank bank;
    std::unique_ptr<TtfFonts> fonts;
    std::unique_ptr<GpuRenderer> out;
    Draw draw{bank};
    int tiles = -1, sprites = -1;
    std::vector<Thing> things;
    std::vector<std::string> hud;

    explicit Scene(SDL_Renderer* r) {
        fonts =
            std::make_unique<TtfFonts>(std::string(QUILLMOOR_CONTENT_DIR) + "/fonts/fonts.json");
        out = std::make_unique<GpuRenderer>(r, fonts.get());
        SDL_Surface* t = make_sheet(kTile, 16, 16, 1);
        SDL_Surface* s = make_sheet(48, 8, 8, 2);
        tiles = out->add_image(t);
        sprites = out->add_image(s);
        SDL_FreeSurface(t);
        SDL_FreeSurface(s);
        draw.bind(out.get(), fonts.get());
        // The fixed seed repeats the same scene in every run with the same standard library.
        // Adding or removing a draw from rng shifts all the sprites after it.
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> ux(-24, kW + 24), uy(-24, kH + 24), u(0, 1);
        for (int i = 0; i < kSprites; ++i) {
            // Braced initialisers run left to right, so the random draws keep a fixed order: x, y,
            // mirroring, then one of the sheet's 64 cells.
            Thing k{ux(rng), uy(rng), u(rng) < 0.5 ? -1.0 : 1.0,    1,
                    0,       1,       static_cast<int>(rng() % 64), false};
            // 40 of the 600 sprites are turned and 30 are blended at half alpha; the 10 whose
            // index divides by 60 are both.
            if (i % 15 == 0) k.angle = u(rng) * 360;
            if (i % 20 == 0) {
                k.blend = true;
                k.alpha = 0.5;
            }
            things.push_back(k);
        }
        for (int i = 0; i < 12; ++i)
            hud.push_back("Comida " + std::to_string(i * 7) + " / 120  ¡Mañana, señor Núñez!");
    }

    void frame(const FramePlan& plan) {
        out->begin_frame(plan);
        // The scene is laid out for a width of 1366, and one factor taken from the target's width
        // serves both axes. A target 2732 px wide gives 2.0.
        double s = static_cast<double>(plan.frame_image ? plan.image_w : plan.window_w) / kW;
        out->set_transform(Transform{s, s, 0, 0});
        // Two tile layers: ground and decoration.
        for (int layer = 0; layer < 2; ++layer)
            for (int r = 0; r < kH / kTile + 1; ++r)
                for (int c = 0; c < kW / kTile + 1; ++c) {
                    // Leaves the decoration in one cell of three, along diagonals.
                    if (layer == 1 && (r * 7 + c) % 3 != 0) continue;
                    // Spreads the 256 cells of the 16 x 16 sheet over the screen. Row 1, column 2
                    // of layer 1 gives 31 + 34 + 5 = 70, the cell at column 6, row 4.
                    int id = (r * 31 + c * 17 + layer * 5) % 256;
                    out->image(ImagePart{tiles, (id % 16) * kTile, (id / 16) * kTile, kTile, kTile},
                               c * kTile, r * kTile, 0, 0, 1, 1, 0, kWhite, 1, false);
                }
        for (const Thing& k : things) {
            out->image(ImagePart{sprites, (k.frame % 8) * 48, (k.frame / 8) * 48, 48, 48}, k.x, k.y,
                       24, 32, k.xs, k.ys, k.angle, kWhite, k.alpha, k.blend);
        }
        for (int i = 0; i < 20; ++i) {
            out->line(i * 60, 100, i * 60 + 30, 300, 2, Color{200, 200, 255}, 1, false);
            out->rect(i * 60, 700, i * 60 + 40, 730, Color{30, 30, 30}, 0.6, false, true);
        }
        TextStyle st;
        st.font = 2;
        for (std::size_t i = 0; i < hud.size(); ++i)
            draw.text(20, 20 + 18.0 * static_cast<double>(i), hud[i], st);
        // The same style is reused for wrapped, centred text at double scale, so font and
        // alignment must be set after the HUD loop.
        st.font = 0;
        st.halign = HAlign::center;
        st.wrap = 300;
        st.xscale = st.yscale = 2;
        draw.text(kW / 2.0, 400, "¿Quién está ahí? ¡Mañana, señor Núñez!", st);
        out->end_frame();
    }
};

void software(benchmark::State& state, bool frame_image) {
    int ww = frame_image ? 2560 : kW, wh = frame_image ? 1080 : kH;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, ww, wh, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    {
        Scene scene(r);
        // The last two values are the frame image's size; Scene::frame reads the width only when
        // frame_image is set.
        FramePlan plan{ww, wh, frame_image, kW, frame_image ? 719 : kH};
        for (auto _ : state) {
            scene.frame(plan);
            // SDL may queue draw commands; flushing here keeps their cost inside the timed
            // iteration.
            SDL_RenderFlush(r);
        }
        state.counters["text_lines_cached"] = static_cast<double>(scene.out->text_cache().size());
    }
    // The renderer draws into the surface, so it has to go first.
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}

void BM_BusyRoomSoftware(benchmark::State& state) {
    software(state, false);
}
BENCHMARK(BM_BusyRoomSoftware)->Unit(benchmark::kMillisecond);

// A 2560 × 1080 window: drawn into the 1366 × 719 frame image, then scaled in.
void BM_BusyRoomSoftwareFrameImage(benchmark::State& state) {
    software(state, true);
}
BENCHMARK(BM_BusyRoomSoftwareFrameImage)->Unit(benchmark::kMillisecond);

void BM_BusyRoomAccelerated(benchmark::State& state) {
    // SDL counts subsystem starts, so each return after this succeeds must pair it with
    // SDL_QuitSubSystem.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(("no video: " + std::string(SDL_GetError())).c_str());
        return;
    }
    SDL_Window* w = SDL_CreateWindow("bench", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
    SDL_Renderer* r =
        w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
          : nullptr;
    // Covers a failed window too, since r is then null. The error text is read before the clean-up
    // calls, which could replace it.
    if (!r) {
        state.SkipWithError(("no accelerated renderer: " + std::string(SDL_GetError())).c_str());
        if (w) SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    {
        SDL_RendererInfo info;
        SDL_GetRendererInfo(r, &info);
        state.SetLabel(std::string(info.name) + " on " + SDL_GetCurrentVideoDriver());
        Scene scene(r);
        int ow = kW, oh = kH;
        // The output can differ in pixels from the window's size, for example on a high-density
        // display, so the plan uses the real output size.
        SDL_GetRendererOutputSize(r, &ow, &oh);
        FramePlan plan{ow, oh, false, 0, 0};
        Uint32 px = 0;
        SDL_Rect one{0, 0, 1, 1};
        for (auto _ : state) {
            scene.frame(plan);
            // Reading a pixel back waits until the frame is really drawn.
            SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
            // Keeps the compiler from treating the pixel as unused.
            benchmark::DoNotOptimize(px);
        }
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_BusyRoomAccelerated)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm
