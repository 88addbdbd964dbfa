// Scenario helpers for the living world: a real game entering one of the world test rooms
// (tests/rooms/world_*.tmj), with ways to find placed instances and to watch what is drawn.
#pragma once

#include <string>
#include <vector>

#include "engine/render.hpp"
#include "support/test_game.hpp"

namespace qm::test {

// A renderer that keeps the images of the latest frame.
class ImageRecorder final : public Renderer {
public:
    struct Image {
        int image;
        double x, y, xscale, yscale, angle;
        Color color;
        double alpha;
        bool blend;
    };
    std::vector<Image> images;

    int load_image(const std::string&) override { return next_++; }
    bool image_size(int, int&, int&) const override { return false; }
    void begin_frame(const FramePlan&) override { images.clear(); }
    void set_transform(const Transform&) override {}
    void image(const ImagePart& part, double x, double y, double, double, double xs, double ys,
               double angle, Color c, double alpha, bool blend) override {
        images.push_back({part.image, x, y, xs, ys, angle, c, alpha, blend});
    }
    void rect(double, double, double, double, Color, double, bool, bool) override {}
    void line(double, double, double, double, double, Color, double, bool) override {}
    void text_line(FontId, double, double, std::string_view, double, double, Color, double,
                   bool) override {}
    void end_frame() override {}

private:
    int next_ = 0;
};

class WorldGame : public TestGame {
public:
    // Enters test room `room` (after one frame of the intro); no frame of it has run yet.
    explicit WorldGame(const std::string& room);
    // Enters test room `map` under the name of one of the game's rooms (the sky, the rain and
    // the drops look at which room they are in).
    WorldGame(const std::string& map, RoomId as_room);

    // The placed instance with this number (its Tiled object id); fails the test when none.
    Instance& placed(int number);
    template <class T>
    T& placed_as(int number) {
        return dynamic_cast<T&>(placed(number));
    }
    std::vector<Instance*> all(KindId k) { return eng().list_all(k); }
    int count(KindId k) { return static_cast<int>(all(k).size()); }
};

}  // namespace qm::test
