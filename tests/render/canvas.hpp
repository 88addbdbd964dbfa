// A software-rendered canvas for pixel tests: a renderer drawing into a surface, and small
// images made from pixel lists. It draws with the CPU renderer, or with the GPU renderer through
// SDL's software renderer when QUILLMOOR_TEST_CANVAS=sdl (the path a GPU takes, on the CPU).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/cpu_renderer.hpp"
#include "platform/sdl/gpu_renderer.hpp"
#include "platform/sdl/ttf_fonts.hpp"

namespace qm::test {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Rgba& c);

class Canvas {
  public:
    Canvas(int w, int h, const TtfFonts* fonts = nullptr);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // A frame drawn straight onto the whole canvas with game units = pixels.
    void begin() { begin(FramePlan{w, h, false, 0, 0}); }
    void begin(const FramePlan& plan) { out->begin_frame(plan); }
    void end() { out->end_frame(); }

    // An image from rows of pixels (every row as long as the first).
    int image(const std::vector<std::vector<Rgba>>& rows);
    // The pixel as drawn so far.
    Rgba at(int x, int y);
    // The smallest box holding every pixel that differs from `bg`; false when none does.
    bool ink(Rgba bg, int& x0, int& y0, int& x1, int& y1);

    static bool through_sdl();

    int w, h;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> out;
};

// The fonts for text tests: the game's own when they are there, else a system font under a
// font list of our own. nullptr when neither can be found.
const TtfFonts* test_fonts();

}  // namespace qm::test
