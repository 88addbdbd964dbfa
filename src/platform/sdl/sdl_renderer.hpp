// What the game's two renderers over SDL share: GpuRenderer draws into an SDL_Renderer (a
// window's accelerated renderer, or SDL's software renderer on a surface for tools), CpuRenderer
// draws with the game's own blitter into plain surfaces (the GPU-less window, screenshots). Both
// keep their images in an ImageStore and their text lines in a TextCache.
//
// This base turns the engine's calls into pixel geometry (where an image part lands, a
// rectangle's pixels and border, a line's quad, a text line's box and drop shadow) and leaves
// the pixels to the backend. The rules every backend keeps:
//
// Without blending every image is drawn from a copy whose alpha is 0 or 255 (opaque where the
// alpha is at least 1/255) and the drawing alpha is ignored. With blending, the image's own
// pixels are drawn with normal alpha blending and the drawing alpha. Images are scaled without
// smoothing, so the alpha test stays exact at any size. A part of an image with no transparent
// pixel is copied without blending, which gives the same pixels for much less work.
//
// Drawing on the CPU (the blitter, or SDL's software renderer), a view that magnifies its world
// (the menus' 2x camera, a window larger than the logical screen) is drawn at the world's own
// size and stretched into the target once, instead of scaling every image on its own; and of
// two views, the first is only drawn when the second leaves some of it to see: see begin_view.
//
// Text is rasterised at its final pixel size and kept in a cache; without blending it is
// rendered solid (one bit per pixel, hinted for it), so glyph edges stay clean and hard
// instead of turning into blobs under the alpha test.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render.hpp"
#include "platform/sdl/image_store.hpp"
#include "platform/sdl/ttf_fonts.hpp"

namespace qm {

// The drop shadow under light text (fonts.json's "shadow"): the ink of the art's outlines.
inline constexpr Color kTextShadow{59, 38, 48};

class SdlRenderer : public Renderer {
  public:
    ~SdlRenderer() override = default;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    int load_image(const std::string& path) override;
    // An image from pixels in memory (a copy is kept); -1 when it cannot be made.
    int add_image(SDL_Surface* surface);
    bool image_size(int image, int& w, int& h) const override;
    void begin_frame(const FramePlan& plan) final;
    void set_transform(const Transform& t) final;
    void begin_view(const Transform& t, double world_w, double world_h) final;
    void end_view() final;
    void image(const ImagePart& part, double x, double y, double ox, double oy, double xscale,
               double yscale, double angle, Color color, double alpha, bool blend) final;
    void rect(double x1, double y1, double x2, double y2, Color color, double alpha, bool outline,
              bool blend) final;
    void line(double x1, double y1, double x2, double y2, double width, Color color, double alpha,
              bool blend) final;
    void text_line(FontId font, double x, double y, std::string_view line, double xscale,
                   double yscale, Color color, double alpha, bool blend) final;
    void release_image(int image) final;
    // Bytes of image pixels held now (textures or the CPU's copies).
    virtual std::size_t image_bytes() const = 0;
    // Waits until every image announced so far is decoded and made (for timing the drawing
    // alone).
    void wait_for_images();
    const TextCache& text_cache() const { return text_; }
    // Size of the pixels drawn into in this frame (the frame image, or the output).
    int target_w() const { return target_w_; }
    int target_h() const { return target_h_; }

  protected:
    // text_renderer: what text lines are made for (null: surfaces for the blitter).
    // views_at_world_size: a magnified view is drawn at its world's size and stretched, and a
    // second view's calls are kept to learn whether the first shows (see begin_view).
    SdlRenderer(SDL_Renderer* text_renderer, const TtfFonts* fonts, ImageUse use,
                bool views_at_world_size);

    // Where an image part lands in target pixels (see image()).
    struct Placed {
        int sx = 0, sy = 0, sw = 0, sh = 0;  // the part, within its image
        double left = 0, top = 0;            // its box's top-left corner ...
        double ax = 1, ay = 1;               // ... and its scale (its size is sw * ax × sh * ay)
        bool flip_x = false, flip_y = false;
        double X = 0, Y = 0;  // where its origin lands (the centre of a turn)
        double angle = 0;     // degrees counter-clockwise
        bool turned = false;  // angle is not a whole turn
        Color color;
        Uint8 alpha = 255;  // the drawing alpha (255 without blending)
        bool blend = false;
    };

    // ---- what each backend does with the pixels ----
    virtual bool can_draw() const = 0;  // false: no images are made (nothing to draw into)
    // Whether image id is ready to be drawn so (blend or not), and making it so from its
    // decoded pixels (learnt by the store already); false when it cannot be.
    virtual bool ready(int id, bool blend) const = 0;
    virtual bool make(int id, DecodedImage d, bool blend) = 0;
    virtual void drop(int id) = 0;  // release_image: the image's pixels go
    virtual void draw_image(int id, StoredImage& im, const Placed& p) = 0;
    // Filled rectangles [x0, x1) × [y0, y1) in the colour set by set_draw.
    virtual void set_draw(Color c, double alpha, bool blend) = 0;
    virtual void fill(int x0, int y0, int x1, int y1) = 0;
    virtual void fill_quad(const SDL_Vertex quad[4], bool blended) = 0;
    virtual bool has_text(const TextCache::Line& l) const = 0;
    virtual void copy_text(const TextCache::Line& l, const SDL_Rect& at, bool flip_x, bool flip_y,
                           Color c, Uint8 alpha, bool blend) = 0;
    // The frame: the output's size, the frame image (made or kept at w × h; false when it
    // cannot be), and the start of drawing into the frame's target.
    virtual void output_size(int& w, int& h) const = 0;
    virtual bool make_frame_image(int w, int h) = 0;
    virtual void start_target() = 0;
    // A magnified view's image: made (or kept) at w × h, the target from now on, cleared to
    // transparent or black; stretched into the target by the view's scale; whether its pixels
    // are all (nearly) opaque; drawing goes back to the frame's target.
    virtual bool make_view_image(int w, int h, bool clear_transparent) = 0;
    virtual void stretch_view_image(const SDL_Rect& d) = 0;
    virtual bool view_image_covered() = 0;
    virtual void back_to_target() {}

    // Images decoded meanwhile made ready, for up to budget_ms.
    void take_decoded(double budget_ms);
    bool ensure(int id, bool blend);  // ready to draw so, made now if need be
    // An image that cannot be made is not tried again, unless it is drawn one way already.
    void fail_unless_drawable(int id);

    const TtfFonts* fonts_;
    TextCache text_;
    ImageStore images_;
    int frame_w_ = 0, frame_h_ = 0;
    bool in_frame_image_ = false;
    int view_w_ = 0, view_h_ = 0;
    bool in_view_image_ = false;
    int target_w_ = 0, target_h_ = 0;
    Transform t_;  // game units to target pixels
    // Recording a view's calls with nothing drawn (the first of two views, kept for later).
    bool recording_only() const { return recording_ && !drawing_; }

  private:
    // A draw call kept for later (the views of a two-view frame).
    struct Call {
        enum Kind { image, rect, line, text_line } kind = image;
        ImagePart part;
        double v[8] = {};
        Color color;
        double alpha = 1;
        bool flag = false, blend = false;
        FontId font = 0;
        std::string text;
    };
    struct ViewCalls {
        Transform t;
        double w = 0, h = 0;
        std::vector<Call> calls;
    };
    // Keeps a call of a recorded view; true when it is not to be drawn now.
    bool keep(Call&& c);
    bool start_view_image(double world_w, double world_h, bool clear_transparent);
    void finish_view_image();
    void replay(const ViewCalls& v, bool as_image);

    const bool views_at_world_size_;
    double view_kx_ = 1, view_ky_ = 1;  // the view image's stretch into the target
    int views_planned_ = 1, view_index_ = 0;
    bool sharp_views_ = false;  // this frame's views are drawn straight (FramePlan::sharp_views)
    bool recording_ = false;    // draw calls go to views_[view_index_]
    bool drawing_ = true;       // ... and are drawn as well
    ViewCalls views_[2];
    double out_sx_ = 1, out_sy_ = 1;  // window units to output pixels (high-DPI)
};

}  // namespace qm
