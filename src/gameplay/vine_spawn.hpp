// A sprout where a vine grows. A water drop touching it sets it off: it rises 8 px per frame
// for `length` frames, leaving a 32-px vine piece every 4 frames, and the piece made after it
// stops closes the column under its leafy top. It grows once.
//
// `length` has no default: every placed vine spawn must carry it. One without it reports the
// problem and, when set off, does not rise.
#pragma once

#include "frame/object.hpp"

namespace qm {

// Its tuning: the numbers of how it behaves, in px and frames (60 a second).
namespace vine_spawn_tuning {
inline constexpr double kDepth = 300;      // with the vines
inline constexpr double kRise = 8;         // px per frame while growing
inline constexpr int kPieceEvery = 4;      // frames (a 32-px piece per 32 px risen)
inline constexpr double kPieceBelow = 16;  // px from the spawn down to the new piece's top
inline constexpr double kIdle = 0, kSetOff = 1, kGrowing = 2, kGrown = -1;
}  // namespace vine_spawn_tuning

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
