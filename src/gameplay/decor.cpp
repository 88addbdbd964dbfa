/*
 * Gives scenery its default depth and a slow animation speed.
 */
#include "gameplay/decor.hpp"

namespace qm {

using namespace decor_tuning;

void Decor::on_create() {
    depth = kDepth;
    image_speed = kSway;
}

}  // namespace qm
