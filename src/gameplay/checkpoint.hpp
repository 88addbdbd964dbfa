// A checkpoint: a flower bud placed in the level. The HUD marks the one the hero last came
// near; hazards and drowning return the hero to it.
#pragma once

#include "frame/object.hpp"

namespace qm {

// Its tuning: the numbers of how it behaves, in px and frames (60 a second).
namespace checkpoint_tuning {
inline constexpr double kCheckpointDepth = 200;
}  // namespace checkpoint_tuning

class Checkpoint final : public GameObject {
  public:
    static constexpr KindId kKind = checkpoint;
    // 1 for the marked checkpoint; at most one of the room is marked.
    double mark = 0;

    void on_create() override;
    void visit_fields(FieldVisitor& v) override;
};

// The first marked checkpoint in instance order, or nullptr.
Checkpoint* marked_checkpoint(Game& game);

}  // namespace qm
