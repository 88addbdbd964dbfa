// Scenario helpers for the tutorial signs and the ending: a real game on the headless machine
// whose frames are recorded as the text lines and sprite frames drawn on the overlay.
#pragma once

#include <string>
#include <vector>

#include "engine/render.hpp"
#include "support/test_game.hpp"

namespace qm::test {

// Keeps what the latest frame drew: text lines and images, in game coordinates.
class DrawRecorder final : public Renderer {
public:
    struct Text {
        FontId font;
        double x, y, xscale;
        std::string text;
        Color color;
    };
    struct Image {
        ImagePart part;
        double x, y, xscale, yscale;
    };
    std::vector<Text> texts;
    std::vector<Image> images;

    int load_image(const std::string&) override { return next_++; }
    bool image_size(int, int&, int&) const override { return false; }
    void begin_frame(const FramePlan&) override {
        texts.clear();
        images.clear();
    }
    void set_transform(const Transform&) override {}
    void image(const ImagePart& part, double x, double y, double, double, double xscale,
               double yscale, double, Color, double, bool) override {
        images.push_back({part, x, y, xscale, yscale});
    }
    void rect(double, double, double, double, Color, double, bool, bool) override {}
    void line(double, double, double, double, double, Color, double, bool) override {}
    void text_line(FontId font, double x, double y, std::string_view text, double xscale, double,
                   Color color, double, bool) override {
        texts.push_back({font, x, y, xscale, std::string(text), color});
    }
    void end_frame() override {}

    // Every text line of the frame joined by "#", in drawing order.
    std::string all_text() const;
    const Text* find(const std::string& line) const;

private:
    int next_ = 0;
};

HeadlessOptions ending_options(Os os = Os::linux);

class EndingGame : public TestGame {
public:
    explicit EndingGame(HeadlessOptions o = ending_options());
    DrawRecorder drawn;

    // Stores the language (0 English, 1 Spanish) and the ambience volume in save file 0.
    void settings(int spanish, double ambience = 1);
    // Starts the game with save file 0's "General" section holding `general` (INI lines) and
    // enters tests/rooms/<map>.tmj as room `as_room` with `profile` (one frame of the intro
    // first). Returns the room's id.
    RoomId enter(const std::string& map, const std::string& as_room, double profile,
                 const std::string& general = "Lang=0\n");
    // Frames drawn in full (the headless machine otherwise draws only captured frames), so
    // that the recorder sees every one.
    void frames(int n = 1);
    int run_until_room(RoomId room, int limit);
    // The images of the last frame that show frame `frame` of sprite `s`.
    std::vector<DrawRecorder::Image> sprite_frames(SpriteId s, int frame) const;
};

}  // namespace qm::test
