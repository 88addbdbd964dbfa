/*
 * Sets the bug off along its path, then in each step turns it at blocks, faces it the way it moves
 * and carries its speed over a pause.
 */
#include "gameplay/ladybug.hpp"

#include "gameplay/grasshopper.hpp"

namespace qm {

using namespace ladybug_tuning;

void Ladybug::on_create() {
    depth = kDepth;
    image_speed = kAnimation;
    old_speed = kPathSpeed;
    start_creature_path(*this, "ladybug", kPathSpeed, PathEnd::reverse);
}

void Ladybug::on_step() {
    if (path_speed != 0 && truthy(collides) && eng().place_meeting(*this, x, y, block_bug_collide))
        path_speed = -path_speed;
    if (path_speed < 0)
        image_xscale = -1.0;
    else if (path_speed > 0)
        image_xscale = 1.0;
    bool paused = truthy(g().paused);
    // The signed speed is kept: a bug halted at -3 walks on at -3. Testing for nonzero stops later
    // paused frames from storing 0.
    if (paused && path_speed != 0) {
        old_speed = path_speed;
        path_speed = 0;
        image_speed = 0;
    } else if (!paused && path_speed == 0) {
        path_speed = old_speed;
        image_speed = kResumedAnimation;
    }
}

void Ladybug::visit_fields(FieldVisitor& v) {
    v.field("old_speed", old_speed);
    v.field("collides", collides);
}

}  // namespace qm
