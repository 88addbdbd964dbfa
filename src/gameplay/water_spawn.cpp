/*
 * A timer that rearms itself creates the drops and copies this spout's landing settings onto each.
 */
#include "gameplay/water_spawn.hpp"

#include "gameplay/water_drop.hpp"

namespace qm {

using namespace water_spawn_tuning;

void WaterSpawn::on_create() {
    depth = kDepth;
    has_phy = 1;
    my_floor = ystart;
    timer[kTimerDrop] = kFirstDrop;
}

void WaterSpawn::on_timer(int n) {
    if (n != kTimerDrop) return;
    static constexpr int kJitter[] = {-1, 0, 1};
    timer[kTimerDrop] = kDropEvery + eng().rng.choose(kJitter);
    // Creation may yield no drop; the timer is already rearmed, so the dripping goes on
    // regardless.
    if (auto* d = eng().create<WaterDrop>(x, y)) {
        d->has_phy = has_phy;
        d->my_floor = my_floor;
    }
}

void WaterSpawn::visit_fields(FieldVisitor& v) {
    v.field("has_phy", has_phy);
    v.field("my_floor", my_floor);
}

}  // namespace qm
