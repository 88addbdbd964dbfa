#include "gameplay/dandelion_seed.hpp"

#include "gameplay/grasshopper.hpp"

namespace qm {

using namespace dandelion_seed_tuning;

namespace {
constexpr double kSpeeds[] = {1.5, 2, 2.5, 3};  // px per frame
}  // namespace

void DandelionSeed::on_create() {
    depth = kDepth;
    image_speed = kAnimation;
    start_creature_path(*this, "dandelion_seed", eng().rng.choose(kSpeeds), PathEnd::restart);
}

// Back to the very first point of the path, not a little past it.
void DandelionSeed::on_path_end() {
    const PathData* p = eng().paths.get(path.path);
    if (!p) return;
    path_position = 0;
    auto start = p->at(0);
    x = start.first + path.xoff;
    y = start.second + path.yoff;
}

}  // namespace qm
