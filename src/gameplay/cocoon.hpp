// The first half of the ending (room animation_1): the caterpillar wraps itself into a cocoon,
// "The End" appears, and the butterfly's room follows. Seeing it records in save file 0 that
// the ending has been reached, which unlocks it in the bonus-levels menu.
#pragma once

#include <string>

#include "frame/object.hpp"

namespace qm {

// Its tuning: the numbers of how it behaves, in px and frames (60 a second).
namespace cocoon_tuning {
inline constexpr double kFinishFrames = 200;      // then the butterfly's room
inline constexpr double kStartSpeed = 1.0 / 15;   // images per frame at creation
inline constexpr double kWrapSpeed = 1.0 / 75;    // images 0 and 1: the caterpillar wraps itself
inline constexpr double kChangeSpeed = 2.0 / 15;  // images 2 to 4
inline constexpr double kFinishedImage = 5;       // the finished cocoon: the animation stops
inline constexpr double kCameraAbove = 64;        // px of the view above the cocoon's origin
inline constexpr double kTextScale = 4;
inline constexpr double kTextSep = 8;
}  // namespace cocoon_tuning

class Cocoon final : public GameObject {
  public:
    static constexpr KindId kKind = cocoon;
    // Its timers.
    static constexpr int kTimerFinish = 0;  // to the butterfly's room when the cocoon has opened

    std::string str_the_end;

    void on_create() override;
    void on_room_start() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_end_step() override;
    void on_draw_overlay() override;
    void visit_fields(FieldVisitor& v) override;
};

// "The End" in the running language.
std::string the_end_text(const Game& game);

// The ending's camera: view 0 shows w/2 × h/2 room pixels on a port of the same size, its
// top-left corner at (left, top).
void place_ending_camera(Game& game, double left, double top);

// "The End" in font hud, white, centred on x = w/2 with its bottom at y.
void draw_the_end(Game& game, const std::string& text, double y);

}  // namespace qm
