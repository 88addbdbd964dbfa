// The renderer over an SDL_Renderer: a window's accelerated renderer (the GPU), or SDL's own
// software renderer on a surface (tools, and the pixel tests of the GPU's path).
//
// An image with translucent pixels has two textures, one for each way of drawing it: as loaded
// for blending, and a solid copy (alpha 0 or 255) for drawing without. Only the one drawn with
// is made, the other when it is first wanted, from the file again; an image whose pixels are
// all fully transparent or fully opaque has one texture for both.
//
// On SDL's software renderer, drawing goes the way the CPU's blitter goes (see SdlRenderer: a
// magnified view at its world's size, the first of two views only when it shows), and large or
// clipped copies are cut so that the software blitter does as little as it can.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "platform/sdl/sdl_renderer.hpp"

namespace qm {

class GpuRenderer final : public SdlRenderer {
  public:
    // fonts may be null (text is then not drawn). Neither is owned.
    GpuRenderer(SDL_Renderer* renderer, const TtfFonts* fonts);
    ~GpuRenderer() override;

    void end_frame() override;
    std::size_t image_bytes() const override;
    // Where frames go: a target texture, or nullptr for the renderer's own output.
    void set_output(SDL_Texture* target) { output_ = target; }
    SDL_Renderer* sdl() const { return renderer_; }

  private:
    struct Textures {
        SDL_Texture* full = nullptr;   // as loaded, for blending
        SDL_Texture* solid = nullptr;  // alpha 0 or 255, for drawing without blending (may be full)
    };
    bool can_draw() const override { return renderer_ != nullptr; }
    bool ready(int id, bool blend) const override;
    bool make(int id, DecodedImage d, bool blend) override;
    void drop(int id) override;
    void draw_image(int id, StoredImage& im, const Placed& p) override;
    void set_draw(Color c, double alpha, bool blend) override;
    void fill(int x0, int y0, int x1, int y1) override;
    void fill_quad(const SDL_Vertex quad[4], bool blended) override;
    bool has_text(const TextCache::Line& l) const override { return l.texture != nullptr; }
    void copy_text(const TextCache::Line& l, const SDL_Rect& at, bool flip_x, bool flip_y, Color c,
                   Uint8 alpha, bool blend) override;
    void output_size(int& w, int& h) const override;
    bool make_frame_image(int w, int h) override;
    void start_target() override;
    bool make_view_image(int w, int h, bool clear_transparent) override;
    void stretch_view_image(const SDL_Rect& d) override;
    bool view_image_covered() override;
    void back_to_target() override { SDL_SetRenderTarget(renderer_, current_target()); }

    Textures* textures(int id);
    void copy_by_cells(const StoredImage& im, SDL_Texture* tex, const SDL_Rect& src,
                       const SDL_Rect& d, bool full_alpha);
    SDL_Texture* current_target() const { return in_frame_image_ ? frame_ : output_; }

    SDL_Renderer* renderer_;
    const bool sdl_software_;         // SDL's own software renderer
    std::vector<Textures> textures_;  // by image id
    SDL_Texture* output_ = nullptr;
    SDL_Texture* frame_ = nullptr;   // the off-screen frame image
    SDL_Texture* view_ = nullptr;    // a magnified view's world, drawn at its own size
    std::vector<Uint32> coverage_;   // the second view's pixels, read back
    std::vector<SDL_Rect> runs_[2];  // copy_by_cells: opaque and mixed runs
};

}  // namespace qm
