/*
 * Flies the bee by handing each step to patrol_step, which keeps the direction in the sign of
 * image_xscale.
 */
#include "gameplay/bee.hpp"

#include <cmath>

namespace qm {

using namespace bee_tuning;

void patrol_step(GameObject& self, double leash) {
    Engine& e = self.eng();
    bool right = self.image_xscale >= 0;
    // Only the side it faces is tested, so a block just behind it does not turn it back.
    if (!right && e.place_meeting(self, self.x - kLook, self.y, block_bug_collide))
        self.image_xscale = 1.0;
    else if (right && e.place_meeting(self, self.x + kLook, self.y, block_bug_collide))
        self.image_xscale = -1.0;
    // With a start of 500 and a leash of 100, x 600 still passes and moves on to 601; the next
    // frame's 101 turns it. A leash of 0 switches this off.
    if (leash > 0 && std::abs(self.x - self.xstart) > leash) {
        self.image_xscale = -self.image_xscale;
        self.x = self.xprevious;
    }
    if (self.image_xscale < 0)
        self.x -= kSpeed;
    else
        self.x += kSpeed;
}

void Bee::on_create() {
    depth = kDepth;
    image_speed = kAnimation;
}

void Bee::on_step() {
    patrol_step(*this, kLeash);
}

}  // namespace qm
