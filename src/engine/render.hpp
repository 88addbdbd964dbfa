// The drawing interface. The engine turns the game's draw calls into calls on a Renderer
// backend (SDL window, software image for screenshots, or nothing), in the target's pixels.
//
// Blending: with alpha blending off (the default) the drawing alpha is ignored and a texture
// pixel is drawn opaque when its alpha is at least 1/255, not at all otherwise. With blending
// on both alphas blend.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/types.hpp"

namespace qm {

struct ImagePart {
    int image = -1;
    int sx = 0, sy = 0, sw = 0, sh = 0;
};

enum class HAlign { left, center, right };
enum class VAlign { top, middle, bottom };

// Game coordinates (room pixels of a view, or overlay pixels) to target pixels.
struct Transform {
    double sx = 1, sy = 1, ox = 0, oy = 0;
    double x(double v) const { return v * sx + ox; }
    double y(double v) const { return v * sy + oy; }
};

// Where a frame image of image_w × image_h lands in an output of out_w × out_h: as large as its
// shape allows, centred, in whole pixels; the bars left over stay black. The window draws the
// frame image into this box and the pointer is mapped back through the same box.
struct Letterbox {
    int x = 0, y = 0, w = 0, h = 0;
};
Letterbox letterbox(int out_w, int out_h, int image_w, int image_h);

// How one frame reaches the window.
struct FramePlan {
    int window_w = 0, window_h = 0;
    bool frame_image = false;  // draw into an image of image_w × image_h, then scale it in
    int image_w = 0, image_h = 0;
    int views = 1;  // how many views the frame draws (each over the whole target, in order)
    // A magnified view shows fine copies of its backdrops: views are drawn straight at the
    // target's size rather than at their world's size and stretched.
    bool sharp_views = false;
};

class FontMetrics {
  public:
    virtual ~FontMetrics() = default;
    // Width of one line of text at scale 1.
    virtual double line_width(FontId font, std::string_view line) const = 0;
    // The font's own line height at scale 1.
    virtual double line_height(FontId font) const = 0;
};

class Renderer {
  public:
    virtual ~Renderer() = default;
    // Loads an image file and returns its id, or -1 (with a message) when it cannot.
    virtual int load_image(const std::string& path) = 0;
    // Size of a loaded image; false when unknown.
    virtual bool image_size(int image, int& w, int& h) const = 0;
    virtual void begin_frame(const FramePlan& plan) = 0;
    virtual void set_transform(const Transform& t) = 0;
    // The world drawing of one view, whose world_w × world_h room pixels the transform t lays
    // over the whole target. A renderer may draw it at the world's own size and stretch it
    // into the target once, at end_view.
    virtual void begin_view(const Transform& t, double /*world_w*/, double /*world_h*/) {
        set_transform(t);
    }
    virtual void end_view() {}
    // An image part placed with its origin (ox, oy, in part pixels) at (x, y), scaled (negative
    // scales mirror) and turned by angle degrees counter-clockwise about the origin.
    virtual void image(const ImagePart& part, double x, double y, double ox, double oy,
                       double xscale, double yscale, double angle, Color color, double alpha,
                       bool blend) = 0;
    // Filled or outlined rectangle covering [x1, x2) × [y1, y2).
    virtual void rect(double x1, double y1, double x2, double y2, Color color, double alpha,
                      bool outline, bool blend) = 0;
    virtual void line(double x1, double y1, double x2, double y2, double width, Color color,
                      double alpha, bool blend) = 0;
    // One line of text with its top-left at (x, y).
    virtual void text_line(FontId font, double x, double y, std::string_view line, double xscale,
                           double yscale, Color color, double alpha, bool blend) = 0;
    virtual void end_frame() = 0;

    // Bands of the world, [y0, y1) top-down in world units, that a drawing still to come covers
    // opaque from edge to edge of the view: a renderer may leave them out of what it draws
    // until the next call (an empty list: nothing is hidden). A hint only: drawing them anyway
    // gives the same frame.
    virtual void hide_rows(const std::vector<std::pair<double, double>>& /*bands*/) {}
    // One flag a row of a loaded image: every pixel of the row is opaque (alpha 255). Null
    // when not known (yet), or when the renderer has no use for it.
    virtual const std::vector<std::uint8_t>* opaque_rows(int /*image*/) { return nullptr; }
    // The image is not wanted for now (the backdrop of a room left): its pixels may go. The id
    // stays good: drawn again, the image is loaded again from its file.
    virtual void release_image(int /*image*/) {}
};

// The drawing calls of a renderer that draws nothing.
class DrawsNothing : public Renderer {
  public:
    void begin_frame(const FramePlan&) override {}
    void set_transform(const Transform&) override {}
    void image(const ImagePart&, double, double, double, double, double, double, double, Color,
               double, bool) override {}
    void rect(double, double, double, double, Color, double, bool, bool) override {}
    void line(double, double, double, double, double, Color, double, bool) override {}
    void text_line(FontId, double, double, std::string_view, double, double, Color, double,
                   bool) override {}
    void end_frame() override {}
};

// A renderer that draws nothing (frames nobody looks at).
class NullRenderer final : public DrawsNothing {
  public:
    int load_image(const std::string&) override { return next_++; }
    bool image_size(int, int&, int&) const override { return false; }

  private:
    int next_ = 0;
};

// The frames of a window nobody can see (minimised, hidden): the draw handlers run as always,
// so that the frame's logic is the same, but nothing is drawn. Images are still loaded and
// released through the real renderer, which keeps their ids.
class UnseenRenderer final : public DrawsNothing {
  public:
    explicit UnseenRenderer(Renderer& real) : real_(real) {}
    int load_image(const std::string& path) override { return real_.load_image(path); }
    bool image_size(int image, int& w, int& h) const override {
        return real_.image_size(image, w, h);
    }
    void release_image(int image) override { real_.release_image(image); }

  private:
    Renderer& real_;
};

// Text laid out into lines: "#" and "\n" break lines; a wrap width breaks at spaces.
struct TextLine {
    std::string text;
    double width = 0;
};
std::vector<TextLine> layout_text(const FontMetrics& metrics, FontId font, std::string_view text,
                                  double wrap);

}  // namespace qm
