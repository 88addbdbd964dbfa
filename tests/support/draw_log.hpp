// A renderer that remembers what the latest frame drew, call by call, so that tests can ask
// what the screen showed. Given the engine, it also tells which sprite frame each image is
// and whether it was drawn in the screen overlay (after the last view).
#pragma once

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/render.hpp"
#include "support/test_game.hpp"

namespace qm::test {

struct Drawn {
    enum Kind { image, rect, line, text_line } kind = image;
    bool overlay = false;  // with the engine: drawn in the screen overlay
    std::string sprite;    // with the engine, images: the sprite and frame the part belongs to
    int frame = -1;
    ImagePart part;                       // images
    double x = 0, y = 0, x2 = 0, y2 = 0;  // rectangles and lines: both corners or ends
    double xscale = 1, yscale = 1, angle = 0;
    FontId font = 0;  // text lines
    std::string text;
    Color color;
    double alpha = 1;
    bool blend = false;
};

class DrawLog final : public Renderer {
  public:
    DrawLog() = default;
    explicit DrawLog(Engine& e) : engine_(&e) {}
    std::vector<Drawn> items;

    // The text lines, in drawing order.
    std::vector<Drawn> texts() const;
    // Every text line joined by "#", in drawing order.
    std::string all_text() const;
    // The first text line that reads `text`; nullptr when none does.
    const Drawn* find_text(const std::string& text) const;
    bool shows(const std::string& text) const { return find_text(text) != nullptr; }
    // With the engine: the overlay's images of one sprite and frame (frame -1: any), and the
    // overlay's first text line that reads `text`.
    int count(const std::string& sprite, int frame = -1) const;
    const Drawn* overlay_text(const std::string& text) const;

    int load_image(const std::string&) override { return next_++; }
    bool image_size(int, int&, int&) const override { return false; }
    void begin_frame(const FramePlan&) override;
    void set_transform(const Transform&) override { ++transforms_; }
    void image(const ImagePart& part, double x, double y, double, double, double xscale,
               double yscale, double angle, Color c, double alpha, bool blend) override;
    void rect(double x1, double y1, double x2, double y2, Color c, double alpha, bool,
              bool blend) override;
    void line(double x1, double y1, double x2, double y2, double, Color c, double alpha,
              bool blend) override;
    void text_line(FontId font, double x, double y, std::string_view line, double xscale,
                   double yscale, Color c, double alpha, bool blend) override;
    void end_frame() override {}

  private:
    void shape(Drawn::Kind kind, double x1, double y1, double x2, double y2, Color c, double alpha,
               bool blend);
    void add(Drawn d);
    Engine* engine_ = nullptr;
    int transforms_ = 0;
    int next_ = 0;
};

// While alive, the game draws into `log`, which knows its engine; the headless machine
// otherwise draws only the frames it captures, and into its own renderer.
class Drawing {
  public:
    explicit Drawing(TestGame& t);
    ~Drawing();
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;
    // One whole frame, drawn.
    void frame();
    // The present state drawn once more, without a step.
    void redraw();
    DrawLog log;

  private:
    TestGame& t_;
};

}  // namespace qm::test
