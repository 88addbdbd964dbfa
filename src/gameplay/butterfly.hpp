// The second half of the ending (room animation_2): the butterfly flies off along path
// butterfly, shrinking as it goes, under a still camera at the bottom of the room; then the
// credits.
#pragma once

#include <string>

#include "frame/object.hpp"

namespace qm {

// Its tuning: the numbers of how it behaves, in px and frames (60 a second).
namespace butterfly_tuning {
inline constexpr double kFlap = 13.0 / 30;  // images per frame
inline constexpr double kGlideImage = 3;    // wings spread
inline constexpr double kSpeed = 6;         // px per frame along the path
inline constexpr double kLeaveAt = 0.97;    // path position at which the credits open
inline constexpr double kStartScale = 1.2;  // minus the path position: it shrinks as it flies away
}  // namespace butterfly_tuning

class Butterfly final : public GameObject {
  public:
    static constexpr KindId kKind = butterfly;

    std::string str_the_end;
    double path_y_prev = 0;  // the path's y in the previous frame

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_draw_overlay() override;
    void on_room_end() override;
    void visit_fields(FieldVisitor& v) override;

  private:
    double path_y() const;
};

}  // namespace qm
