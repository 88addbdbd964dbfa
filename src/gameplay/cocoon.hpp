// The first half of the ending (room animation_1): the caterpillar wraps itself into a cocoon,
// "The End" appears, and the butterfly's room follows. Seeing it records in save file 0 that
// the ending has been reached, which unlocks it in the bonus-levels menu.
#pragma once

#include <string>

#include "frame/object.hpp"

namespace qm {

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
