// A sprout where a vine grows. A water drop touching it sets it off: it rises 8 px per frame
// for `length` frames, leaving a 32-px vine piece every 4 frames, and the piece made after it
// stops closes the column under its leafy top. It grows once.
//
// `length` has no default: every placed vine spawn must carry it. One without it reports the
// problem and, when set off, does not rise.
#pragma once

#include "frame/object.hpp"

namespace qm {

class VineSpawn final : public GameObject {
public:
    static constexpr KindId kKind = vine_spawn;
    // Its timers.
    static constexpr int kTimerPiece = 0;  // the next piece left behind while it grows
    static constexpr int kTimerGrown = 1;  // its full length reached: it stops
    // 0 idle, 1 set off (one frame), 2 growing, -1 grown.
    double active = 0;
    double length = -1;  // frames it grows; -1 until the level gives it

    void on_create() override;
    void on_room_start() override;
    void on_begin_step() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_draw() override;
    void visit_fields(FieldVisitor& v) override;

private:
    void leave_piece();
};

}  // namespace qm
