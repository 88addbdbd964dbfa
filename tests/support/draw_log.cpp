/*
 * Turns the renderer's drawing calls into Drawn entries and searches them afterwards. The shape,
 * image and text calls fill an entry and hand it to add, which decides with the engine's views
 * whether it belongs to the overlay. That decision rests on the transforms counted since
 * begin_frame, so the count and the list are reset together. Drawing puts such a log in place of
 * the platform's renderer for as long as it lives.
 */
#include "support/draw_log.hpp"

namespace qm::test {

std::vector<Drawn> DrawLog::texts() const {
    std::vector<Drawn> out;
    for (const Drawn& d : items)
        if (d.kind == Drawn::text_line) out.push_back(d);
    return out;
}

// Two lines "A" and "B" give "A#B". The separator depends on the text so far being empty, so an
// empty first line leaves no "#" behind.
std::string DrawLog::all_text() const {
    std::string s;
    for (const Drawn& d : items)
        if (d.kind == Drawn::text_line) s += (s.empty() ? "" : "#") + d.text;
    return s;
}

// The pointer leads into items, so it holds only until the list changes, at the latest when the
// next frame begins.
const Drawn* DrawLog::find_text(const std::string& text) const {
    for (const Drawn& d : items)
        if (d.kind == Drawn::text_line && d.text == text) return &d;
    return nullptr;
}

// Without an engine no entry is marked as overlay, and the result is 0.
int DrawLog::count(const std::string& sprite, int frame) const {
    int n = 0;
    for (const Drawn& d : items)
        if (d.overlay && d.kind == Drawn::image && d.sprite == sprite &&
            (frame < 0 || d.frame == frame))
            ++n;
    return n;
}

const Drawn* DrawLog::overlay_text(const std::string& text) const {
    for (const Drawn& d : items)
        if (d.overlay && d.kind == Drawn::text_line && d.text == text) return &d;
    return nullptr;
}

void DrawLog::begin_frame(const FramePlan&) {
    items.clear();
    transforms_ = 0;
}

void DrawLog::image(const ImagePart& part, double x, double y, double, double, double xscale,
                    double yscale, double angle, Color c, double alpha, bool blend) {
    Drawn d;
    d.kind = Drawn::image;
    d.part = part;
    d.x = x;
    d.y = y;
    d.xscale = xscale;
    d.yscale = yscale;
    d.angle = angle;
    d.color = c;
    d.alpha = alpha;
    d.blend = blend;
    // The part is matched by image and by the corner it is cut from. The search does not stop at a
    // match, so the last one wins; with none, sprite stays empty and frame stays -1.
    if (engine_)
        for (const SpriteInfo& s : engine_->sprites.all()) {
            if (s.image != part.image) continue;
            for (std::size_t f = 0; f < s.frames.size(); ++f)
                if (s.frames[f].x == part.sx && s.frames[f].y == part.sy) {
                    d.sprite = s.name;
                    d.frame = static_cast<int>(f);
                }
        }
    add(std::move(d));
}

void DrawLog::rect(double x1, double y1, double x2, double y2, Color c, double alpha, bool,
                   bool blend) {
    shape(Drawn::rect, x1, y1, x2, y2, c, alpha, blend);
}

void DrawLog::line(double x1, double y1, double x2, double y2, double, Color c, double alpha,
                   bool blend) {
    shape(Drawn::line, x1, y1, x2, y2, c, alpha, blend);
}

void DrawLog::shape(Drawn::Kind kind, double x1, double y1, double x2, double y2, Color c,
                    double alpha, bool blend) {
    Drawn d;
    d.kind = kind;
    d.x = x1;
    d.y = y1;
    d.x2 = x2;
    d.y2 = y2;
    d.color = c;
    d.alpha = alpha;
    d.blend = blend;
    add(std::move(d));
}

void DrawLog::text_line(FontId font, double x, double y, std::string_view line, double xscale,
                        double yscale, Color c, double alpha, bool blend) {
    Drawn d;
    d.kind = Drawn::text_line;
    d.font = font;
    d.x = x;
    d.y = y;
    d.xscale = xscale;
    d.yscale = yscale;
    d.text = std::string(line);
    d.color = c;
    d.alpha = alpha;
    d.blend = blend;
    add(std::move(d));
}

void DrawLog::add(Drawn d) {
    if (engine_) {
        // With two visible views, entries after the first and second transform are not overlay (2
        // > 2 is false), and those after the third are.
        int views = 0;
        for (const View& v : engine_->views) views += v.visible ? 1 : 0;
        d.overlay = transforms_ > views;
    }
    items.push_back(std::move(d));
}

Drawing::Drawing(TestGame& t) : log(t.eng()), t_(t) {
    t_.eng().set_renderer(&log);
}

Drawing::~Drawing() {
    // The engine must not keep pointing at log, which is destroyed right after this body.
    t_.eng().set_renderer(t_.platform.renderer.get());
}

void Drawing::frame() {
    Engine& e = t_.eng();
    e.step_frame();
    // Raised after the step, so whatever the step left in the flag, this frame is drawn.
    e.draw.enabled = true;
    e.draw_frame();
    e.finish_frame();
}

void Drawing::redraw() {
    t_.eng().draw.enabled = true;
    t_.eng().draw_frame();
}

}  // namespace qm::test
