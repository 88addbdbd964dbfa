/*
 * Starts a checkpoint unmarked and finds the marked one by a linear scan of the checkpoint
 * instances; the HUD moves the mark between them.
 */
#include "gameplay/checkpoint.hpp"

namespace qm {

using namespace checkpoint_tuning;

void Checkpoint::on_create() {
    depth = kCheckpointDepth;
    mark = 0;
    image_speed = 1;
}

void Checkpoint::visit_fields(FieldVisitor& v) {
    v.field("mark", mark);
}

Checkpoint* marked_checkpoint(Game& game) {
    for (Instance* i : game.eng.list(checkpoint)) {
        auto* c = static_cast<Checkpoint*>(i);
        if (truthy(c->mark)) return c;
    }
    return nullptr;
}

}  // namespace qm
