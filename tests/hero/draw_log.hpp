// A renderer that remembers what a frame drew, by sprite name and frame where it can tell,
// so that tests can ask what the HUD showed.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/render.hpp"

namespace qm::test {

// Draws nothing: it turns the drawing calls of a frame into Drawn records in items, which a test
// then searches with count and find_text. An image is traced back to a sprite name and frame
// through the engine's sprite table. Whether a record belongs to the overlay follows from how many
// transforms were set so far, compared with the number of visible views. begin_frame empties the
// list, so a query covers just the latest frame, and pointers from find_text end with it.
struct Drawn {
    enum Kind { image, rect, line, text_line } kind = image;
    bool overlay = false;  // drawn in the screen overlay (after the last view)
    std::string sprite;    // images: the sprite and frame the part belongs to
    // Stays -1, with an empty sprite name, when no sprite frame matches the drawn part.
    int frame = -1;
    // x2 and y2 are filled for rects and lines; for images and text they stay 0.
    double x = 0, y = 0, x2 = 0, y2 = 0;
    std::string text;
    Color color;
    bool blend = false;
};

class DrawLog final : public Renderer {
public:
    // The engine is held by reference, so it must outlive the log.
    explicit DrawLog(Engine& e) : engine_(e) {}
    std::vector<Drawn> items;
    // Overlay items of one sprite and frame (frame -1: any).
    int count(const std::string& sprite, int frame = -1) const {
        int n = 0;
        for (const Drawn& d : items)
            if (d.overlay && d.kind == Drawn::image && d.sprite == sprite && (frame < 0 || d.frame == frame)) ++n;
        return n;
    }
    const Drawn* find_text(const std::string& text) const {
        for (const Drawn& d : items)
            if (d.overlay && d.kind == Drawn::text_line && d.text == text) return &d;
        return nullptr;
    }

    int load_image(const std::string&) override { return -1; }
    bool image_size(int, int&, int&) const override { return false; }
    void begin_frame(const FramePlan&) override {
        items.clear();
        // Without this reset the count would carry over and the next frame's view drawing would
        // pass for overlay.
        transforms_ = 0;
    }
    void set_transform(const Transform&) override { ++transforms_; }
    void image(const ImagePart& part, double x, double y, double, double, double, double, double,
               Color c, double, bool blend) override {
        Drawn d;
        d.kind = Drawn::image;
        d.x = x;
        d.y = y;
        d.color = c;
        d.blend = blend;
        tag(d);
        // A frame matches when the image and the source corner agree. The search does not stop at
        // a hit, so if two frames share a corner the last one in the table names the record.
        for (const SpriteInfo& s : engine_.sprites.all()) {
            if (s.image != part.image) continue;
            for (std::size_t f = 0; f < s.frames.size(); ++f)
                if (s.frames[f].x == part.sx && s.frames[f].y == part.sy) {
                    d.sprite = s.name;
                    d.frame = static_cast<int>(f);
                }
        }
        items.push_back(d);
    }
    void rect(double x1, double y1, double x2, double y2, Color c, double, bool, bool blend) override {
        Drawn d;
        d.kind = Drawn::rect;
        d.x = x1;
        d.y = y1;
        d.x2 = x2;
        d.y2 = y2;
        d.color = c;
        d.blend = blend;
        tag(d);
        items.push_back(d);
    }
    void line(double x1, double y1, double x2, double y2, double, Color c, double, bool blend) override {
        Drawn d;
        d.kind = Drawn::line;
        d.x = x1;
        d.y = y1;
        d.x2 = x2;
        d.y2 = y2;
        d.color = c;
        d.blend = blend;
        tag(d);
        items.push_back(d);
    }
    void text_line(FontId, double x, double y, std::string_view line, double, double, Color c,
                   double, bool blend) override {
        Drawn d;
        d.kind = Drawn::text_line;
        d.x = x;
        d.y = y;
        d.text = std::string(line);
        d.color = c;
        d.blend = blend;
        tag(d);
        items.push_back(d);
    }
    void end_frame() override {}

private:
    void tag(Drawn& d) const {
        int views = 0;
        for (const View& v : engine_.views) views += v.visible ? 1 : 0;
        // With one visible view, the first transform gives 1 > 1, which is false, so the drawing
        // belongs to the view; the second gives 2 > 1 and marks the overlay.
        d.overlay = transforms_ > views;
    }
    Engine& engine_;
    int transforms_ = 0;
};

}  // namespace qm::test
