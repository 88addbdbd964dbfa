// The HUD of a played level: the zoom of the game camera and the camera following the hero,
// the black masks beyond the room, the touch controls, the pause screen, the band with the
// food counter, the oxygen bar and the checkpoint indicator. It also marks the checkpoint the
// hero comes near and saves its position as the hero's restart point.
#pragma once

#include <string>

#include "frame/object.hpp"

namespace qm {

// Its tuning: the numbers of how it behaves, in px and frames (60 a second).
namespace hud_tuning {
inline constexpr double kHudDepth = -10000;
inline constexpr double kMarkDistance = 120;  // px from the hero to the checkpoint it marks
inline constexpr double kBandHeight = 70;
inline constexpr double kBandScale = 4;
inline constexpr double kBandEdge = 3;
inline constexpr double kBarLeft = 400, kBarTop = 5, kBarBottom = 65;
inline constexpr double kRoomMask = 5000;  // px of black beyond every edge of the room
inline constexpr double kPauseShadeAlpha = 0.4;
inline constexpr double kTouchKeyAlpha = 0.8;
// Images of menu_button used for the key hints.
inline constexpr double kKeyPlate = 2, kPadPlate = 3;
// Images of input_icons.
inline constexpr double kGlyphCross = 0, kGlyphTriangle = 3;
}  // namespace hud_tuning

class Hud final : public GameObject {
  public:
    static constexpr KindId kKind = hud;

    double view_zoom = 1;  // 1 wide view, 2 close view
    std::string str_checkpoint, str_paused;
    // The checkpoint icon's distance from the right edge of the screen.
    double checkpoint_icon_x = 0;

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_room_end() override;
    void on_draw() override {}
    void on_draw_end() override;
    void on_draw_overlay() override;
    void visit_fields(FieldVisitor& v) override;

  private:
    void draw_touch_controls(double w, double h);
    void draw_pause_screen(double w, double h);
    void draw_band(double w);
    void mark_checkpoints(double w);
};

// The zoom of the room's HUD (1 without one).
double hud_zoom(Game& game);

}  // namespace qm
