// The HUD of a played level: the zoom of the game camera and the camera following the hero,
// the black masks beyond the room, the touch controls, the pause screen, the band with the
// food counter, the oxygen bar and the checkpoint indicator. It also marks the checkpoint the
// hero comes near and saves its position as the hero's restart point.
#pragma once

#include <string>

#include "frame/object.hpp"

namespace qm {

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
