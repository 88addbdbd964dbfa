// A big ladybug crawling back and forth along its path; the hero rides it by landing on it.
// With `collides` it also turns at turning blocks. It halts while the game is paused; after
// a pause it walks on with its legs moving twice as fast as before.
#pragma once

#include "frame/object.hpp"

namespace qm {

// Its tuning: the numbers of how it behaves, in px and frames (60 a second).
namespace ladybug_tuning {
inline constexpr double kDepth = 20;
inline constexpr double kAnimation = 0.5;       // frames per frame at first
inline constexpr double kResumedAnimation = 1;  // frames per frame after a pause
inline constexpr double kPathSpeed = 3;         // px per frame
}  // namespace ladybug_tuning

class Ladybug final : public GameObject {
  public:
    static constexpr KindId kKind = ladybug;
    double old_speed = 3;  // the path speed it resumes with after a pause
    double collides = 0;

    void on_create() override;
    void on_step() override;
    void visit_fields(FieldVisitor& v) override;
};

}  // namespace qm
