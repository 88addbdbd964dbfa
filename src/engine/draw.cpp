/*
 * Turns the game's drawing calls into renderer calls and drops them while drawing is disabled or
 * no renderer is bound. Sprite calls look up a frame in the sprite bank and pass on its rectangle
 * of the sheet, while text is laid out here and handed over line by line. The blend flag is read
 * at each call, so it has to be set beforehand. Measuring text needs only the font metrics and
 * works in dropped frames too.
 */
#include "engine/draw.hpp"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {
// Wraps a frame counter of either sign into the sprite's frames. With 4 frames, 5.7 floors to 5
// and gives 1, while -0.5 floors to -1, keeps its sign through the remainder and becomes 3.
int frame_of(const SpriteInfo& s, double frame) {
    int n = static_cast<int>(s.frames.size());
    if (n == 0) return 0;
    int f = static_cast<int>(std::floor(frame));
    f %= n;
    if (f < 0) f += n;
    return f;
}
ImagePart part_of(const SpriteInfo& s, int f) {
    const FrameRect& r = s.frames[static_cast<std::size_t>(f)];
    return ImagePart{s.image, r.x, r.y, r.w, r.h};
}
}  // namespace

void Draw::sprite(SpriteId id, double frame, double x, double y, double xscale, double yscale,
                  double angle, Color c, double alpha) {
    if (!live()) return;
    const SpriteInfo* s = sprites_.get(id);
    if (!s || s->image < 0) return;
    renderer_->image(part_of(*s, frame_of(*s, frame)), x, y, s->origin_x, s->origin_y, xscale,
                     yscale, angle, c, alpha, blend);
}

void Draw::sprite_stretched(SpriteId id, double frame, double x, double y, double w, double h,
                            Color c, double alpha) {
    if (!live()) return;
    const SpriteInfo* s = sprites_.get(id);
    // The sizes are divisors below, so a sprite without a positive size is not drawn.
    if (!s || s->image < 0 || s->width <= 0 || s->height <= 0) return;
    // The scale is taken from the sprite's size: 96 px over a 32 px wide sprite gives 3. The zero
    // origin replaces the sprite's own, which would shift the corner away from (x, y).
    renderer_->image(part_of(*s, frame_of(*s, frame)), x, y, 0, 0, w / s->width, h / s->height, 0,
                     c, alpha, blend);
}

void Draw::rect(double x1, double y1, double x2, double y2, Color c, double alpha, bool outline) {
    // Corners may come in any order; the renderer gets the smaller coordinates first.
    if (!live()) return;
    renderer_->rect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), c,
                    alpha, outline, blend);
}

void Draw::line(double x1, double y1, double x2, double y2, Color c, double width, double alpha) {
    if (!live()) return;
    renderer_->line(x1, y1, x2, y2, width, c, alpha, blend);
}

void Draw::image(const ImagePart& part, double x, double y, double ox, double oy, double xscale,
                 double yscale, double angle, Color c, double alpha) {
    if (!live()) return;
    renderer_->image(part, x, y, ox, oy, xscale, yscale, angle, c, alpha, blend);
}

void Draw::text(double x, double y, std::string_view s, const TextStyle& st) {
    if (!live() || !metrics_) return;
    auto lines = layout_text(*metrics_, st.font, s, st.wrap);
    double line_h = st.sep < 0 ? metrics_->line_height(st.font) : st.sep;
    double total = line_h * static_cast<double>(lines.size());
    // Offset of the block's top from y, before scaling. Three lines of 20 make 60, so middle
    // starts at -30 and the lines sit at -30, -10 and 10.
    double y0 = st.valign == VAlign::top ? 0 : st.valign == VAlign::middle ? -total / 2 : -total;
    // The font's own line height centres a line within its separation.
    double inner = (line_h - metrics_->line_height(st.font)) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        double w = lines[i].width;
        double lx = st.halign == HAlign::left ? 0 : st.halign == HAlign::center ? -w / 2 : -w;
        double ly = y0 + static_cast<double>(i) * line_h + inner;
        // Only the offsets are scaled, so the anchor (x, y) stays put at any scale.
        renderer_->text_line(st.font, x + lx * st.xscale, y + ly * st.yscale, lines[i].text,
                             st.xscale, st.yscale, st.color, st.alpha, blend);
    }
}

double Draw::text_width(FontId font, std::string_view s) const {
    if (!metrics_) return 0;
    double w = 0;
    for (const auto& l : layout_text(*metrics_, font, s, -1)) w = std::max(w, l.width);
    return w;
}

double Draw::text_height(FontId font, std::string_view s, double sep) const {
    if (!metrics_) return 0;
    // Picks the separation as text() does, so the height matches an unwrapped block drawn at scale
    // 1.
    double line_h = sep < 0 ? metrics_->line_height(font) : sep;
    return line_h * static_cast<double>(layout_text(*metrics_, font, s, -1).size());
}

}  // namespace qm
