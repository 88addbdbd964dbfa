// The menu cursor: follows the real pointer in mouse mode, is steered by keys, sticks and the
// d-pad in cursor mode, and shows which key or button confirms when a button lies under it.
// Its position is in overlay pixels and carries over from room to room (cursorx, cursory).
#pragma once

#include <string>

#include "frame/object.hpp"

namespace qm {

class Mouse final : public GameObject {
  public:
    static constexpr KindId kKind = mouse;
    double mousex = 0, mousey = 0;  // the pointer position last seen
    double press_it = 0;            // a button under the cursor asks for the confirm hint
    std::string str_kb_button;      // the keyboard hint's key name

    void on_create() override;
    void on_room_start() override;
    void on_user_event(int n) override;
    void on_step() override;
    void on_draw() override {}
    void on_draw_overlay() override;
    void visit_fields(FieldVisitor& v) override;

  private:
    void place();
    void move_by(double dx, double dy, double step);
    bool steer_by_pad();
};

// The cursor of the running room, or nothing.
Mouse* the_cursor(Game& game);

// Drawn over everything else, the message dialog included.
inline constexpr double kCursorDepth = -30000;
// Pixels per frame per direction, and the stick's dead zone.
inline constexpr double kCursorStep = 8;
inline constexpr double kCursorStickDeadZone = 0.35;
// The cursor never comes closer to a screen edge.
inline constexpr double kCursorMargin = 12;

}  // namespace qm
