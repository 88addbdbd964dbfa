// The renderer that draws on the CPU, with the game's own blitter (platform/soft/soft_draw.hpp),
// into plain ARGB surfaces: the window's when there is no GPU, and the screenshots' (ShotRenderer).
//
// Each image is kept once, as pixels with the runs of each row that show (a large backdrop with
// wide gaps keeps only what shows), and copied run by run where it is drawn unscaled; the frame
// image and a magnified view's image are surfaces too. Rows that a later drawing covers opaque
// from edge to edge (hide_rows) are left out of what is drawn until then, and a frame whose
// first drawing covers all of it opaque is not cleared to black first.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sdl/sdl_renderer.hpp"
#include "platform/soft/soft_draw.hpp"

namespace qm {

class CpuRenderer final : public SdlRenderer {
  public:
    // Drawing into `output` (ARGB8888 or XRGB8888; not owned, may be null until
    // set_output_surface gives one). fonts may be null (text is then not drawn); not owned.
    CpuRenderer(SDL_Surface* output, const TtfFonts* fonts);
    ~CpuRenderer() override;

    void end_frame() override;
    // The rows hidden are not drawn.
    void hide_rows(const std::vector<std::pair<double, double>>& bands) override;
    const std::vector<std::uint8_t>* opaque_rows(int image) override;
    std::size_t image_bytes() const override;
    // Whether hide_rows is heeded (off only to compare frames drawn both ways), and how many
    // target rows it has hidden since the frame began.
    bool heed_hidden_rows = true;
    std::size_t rows_hidden() const { return rows_hidden_; }
    // The surface frames go to (a window's surface changes with its size).
    void set_output_surface(SDL_Surface* s) { out_ = s; }

  private:
    struct Pixels {
        SDL_Surface* surface = nullptr;  // the image (ARGB8888) ...
        OwnedPixels owner;               // (its pixels, when it does not own them)
        soft::Runs runs;                 // ... and the runs of each row that show
        OwnedPixels packed;  // ... or, for a large image with wide gaps, only what shows
        bool made = false;   // surface (or packed) and runs are there
    };
    bool can_draw() const override { return true; }
    bool ready(int id, bool blend) const override;
    bool make(int id, DecodedImage d, bool blend) override;
    void drop(int id) override;
    void draw_image(int id, StoredImage& im, const Placed& p) override;
    void set_draw(Color c, double alpha, bool blend) override;
    void fill(int x0, int y0, int x1, int y1) override;
    void fill_quad(const SDL_Vertex quad[4], bool blended) override;
    bool has_text(const TextCache::Line& l) const override { return l.surface != nullptr; }
    void copy_text(const TextCache::Line& l, const SDL_Rect& at, bool flip_x, bool flip_y, Color c,
                   Uint8 alpha, bool blend) override;
    void output_size(int& w, int& h) const override;
    bool make_frame_image(int w, int h) override;
    void start_target() override;
    bool make_view_image(int w, int h, bool clear_transparent) override;
    void stretch_view_image(const SDL_Rect& d) override;
    bool view_image_covered() override;

    Pixels* pixels(int id);
    soft::Image blitter_image(const StoredImage& im, const Pixels& p) const;
    SDL_Surface* target_surface() const;
    soft::Pixels target();  // what is drawn into now (cleared first if it waits for that)
    bool covers_frame(int x, int y, int w,
                      int h) const;  // a rectangle over all of a frame waiting to be cleared

    std::vector<Pixels> pixels_;          // by image id
    SDL_Surface* out_ = nullptr;          // the output (not owned)
    SDL_Surface* frame_ = nullptr;        // the frame image
    SDL_Surface* view_ = nullptr;         // a magnified view's image
    std::vector<std::uint8_t> skip_;      // rows of skip_target_ hidden by what comes later
    SDL_Surface* skip_target_ = nullptr;  // (null: none hidden)
    std::size_t rows_hidden_ = 0;
    bool clear_pending_ = false;  // the frame's target is still to be cleared to black
    soft::Tint draw_tint_;        // its colour for rectangles (set_draw)
    soft::Mode draw_mode_ = soft::Mode::solid;
};

}  // namespace qm
