// The renderer over SDL: draws the game into any SDL_Renderer (a window's accelerated
// renderer, or a software renderer on a surface for screenshots and tools).
//
// Without blending every image is drawn from a copy of its texture whose alpha is 0 or 255
// (opaque where the alpha is at least 1/255) and the drawing alpha is ignored. With blending,
// the image's own texture is drawn with normal alpha blending and the drawing alpha. Images
// are scaled without smoothing, so the alpha test stays exact at any size.
//
// Text is rasterised at its final pixel size and kept in a cache; without blending it is
// rendered solid (one bit per pixel, hinted for it), so glyph edges stay clean and hard
// instead of turning into blobs under the alpha test.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render.hpp"
#include "platform/sdl/ttf_fonts.hpp"

namespace qm {

// The drop shadow under light text (fonts.json's "shadow"): the ink of the art's outlines.
inline constexpr Color kTextShadow{59, 38, 48};

class SdlRenderer final : public Renderer {
public:
    // fonts may be null (text is then not drawn). Neither is owned.
    SdlRenderer(SDL_Renderer* renderer, const TtfFonts* fonts);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    int load_image(const std::string& path) override;
    // An image from pixels in memory (a copy is kept); -1 when it cannot be made.
    int add_image(SDL_Surface* surface);
    bool image_size(int image, int& w, int& h) const override;
    void begin_frame(const FramePlan& plan) override;
    void set_transform(const Transform& t) override;
    void image(const ImagePart& part, double x, double y, double ox, double oy, double xscale,
               double yscale, double angle, Color color, double alpha, bool blend) override;
    void rect(double x1, double y1, double x2, double y2, Color color, double alpha, bool outline,
              bool blend) override;
    void line(double x1, double y1, double x2, double y2, double width, Color color, double alpha,
              bool blend) override;
    void text_line(FontId font, double x, double y, std::string_view line, double xscale,
                   double yscale, Color color, double alpha, bool blend) override;
    // Finishes the frame (scales the frame image into the output); presenting it is the
    // window's business.
    void end_frame() override;

    // Where frames go: a target texture, or nullptr for the renderer's own output.
    void set_output(SDL_Texture* target) { output_ = target; }
    SDL_Renderer* sdl() const { return renderer_; }
    const TextCache& text_cache() const { return text_; }
    // Size of the pixels drawn into in this frame (the frame image, or the output).
    int target_w() const { return target_w_; }
    int target_h() const { return target_h_; }

private:
    struct Image {
        SDL_Texture* full = nullptr;   // as loaded, for blending
        SDL_Texture* solid = nullptr;  // alpha 0 or 255, for drawing without blending
        int w = 0, h = 0;
    };
    const Image* find(int id) const;
    void output_size(int& w, int& h) const;
    void fill(int x0, int y0, int x1, int y1);
    void set_draw(Color c, double alpha, bool blend);

    SDL_Renderer* renderer_;
    const TtfFonts* fonts_;
    TextCache text_;
    std::vector<Image> images_;
    SDL_Texture* output_ = nullptr;
    SDL_Texture* frame_ = nullptr;  // the off-screen frame image
    int frame_w_ = 0, frame_h_ = 0;
    bool in_frame_image_ = false;
    bool software_ = false;
    int target_w_ = 0, target_h_ = 0;
    double out_sx_ = 1, out_sy_ = 1;  // window units to output pixels (high-DPI)
    Transform t_;                     // game units to target pixels
};

}  // namespace qm
