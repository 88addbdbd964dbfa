// The silk thread the hero spins with a second press of jump: a climbable strip that shoots
// up 16 px per frame from where it was spun until its tip meets a solid ceiling. At most four
// exist; a fifth removes the oldest.
#pragma once

#include <vector>

#include "frame/object.hpp"

namespace qm {

// Its tuning: the numbers of how it behaves, in px and frames (60 a second).
namespace thread_tuning {
inline constexpr double kThreadDepth = 250;
inline constexpr double kGrowth = 16;  // px per frame
}  // namespace thread_tuning

class Thread final : public GameObject {
  public:
    static constexpr KindId kKind = thread;
    static constexpr double kMaxThreads = 4;

    double length = 1;       // px from the base up to the tip
    double can_move_up = 1;  // still growing
    double thread_id = 0;    // 1 for the newest thread, 2 for the one before, ...

    void on_create() override;
    void on_step() override;
    void on_collision(Instance& other) override;
    const std::vector<KindId>& collision_partners() const override;
    void on_draw() override;
    void visit_fields(FieldVisitor& v) override;
};

}  // namespace qm
