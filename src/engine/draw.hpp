// What the game draws with. Calls go to the renderer of the running frame in the game's own
// coordinates (room pixels in a view, overlay pixels in the overlay); `blend` is the alpha
// blending switch the game turns on and off around translucent drawing.
#pragma once

#include <string_view>

#include "engine/render.hpp"
#include "engine/sprites.hpp"

namespace qm {

struct TextStyle {
    FontId font = 0;
    HAlign halign = HAlign::left;
    VAlign valign = VAlign::top;
    double sep = -1;   // line separation before scaling; -1 = the font's own line height
    double wrap = -1;  // wrapping width before scaling; -1 = no wrapping
    double xscale = 1, yscale = 1;
    Color color = kWhite;
    double alpha = 1;
};

class Draw {
  public:
    Draw(const SpriteBank& sprites) : sprites_(sprites) {}
    void bind(Renderer* r, FontMetrics* m) {
        renderer_ = r;
        metrics_ = m;
    }
    // Alpha blending (off unless the game switches it on).
    bool blend = false;
    // False in frames nobody sees: the calls are then dropped.
    bool enabled = true;

    void sprite(SpriteId s, double frame, double x, double y, double xscale = 1, double yscale = 1,
                double angle = 0, Color c = kWhite, double alpha = 1);
    // The frame stretched over w × h with its top-left corner at (x, y).
    void sprite_stretched(SpriteId s, double frame, double x, double y, double w, double h,
                          Color c = kWhite, double alpha = 1);
    // A filled (or outlined) rectangle covering [x1, x2) × [y1, y2).
    void rect(double x1, double y1, double x2, double y2, Color c, double alpha = 1,
              bool outline = false);
    void line(double x1, double y1, double x2, double y2, Color c, double width = 1,
              double alpha = 1);
    void text(double x, double y, std::string_view s, const TextStyle& style);
    void image(const ImagePart& part, double x, double y, double ox, double oy, double xscale,
               double yscale, double angle, Color c, double alpha);

    // Width of the widest line at scale 1, and the height of all lines.
    double text_width(FontId font, std::string_view s) const;
    double text_height(FontId font, std::string_view s, double sep = -1) const;
    const FontMetrics* metrics() const { return metrics_; }

  private:
    bool live() const { return enabled && renderer_; }
    const SpriteBank& sprites_;
    Renderer* renderer_ = nullptr;
    FontMetrics* metrics_ = nullptr;
};

}  // namespace qm
