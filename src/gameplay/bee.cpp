#include "gameplay/bee.hpp"

#include <cmath>

namespace qm {

namespace {
constexpr double kDepth = 20;
constexpr double kAnimation = 0.5;  // frames per frame
constexpr double kLeash = 100;      // px from the start x before it turns
constexpr double kLook = 5;         // px ahead that a turning block turns it
constexpr double kSpeed = 1;        // px per frame
}  // namespace

void patrol_step(GameObject& self, double leash) {
    Engine& e = self.eng();
    bool right = self.image_xscale >= 0;
    if (!right && e.place_meeting(self, self.x - kLook, self.y, block_bug_collide))
        self.image_xscale = 1.0;
    else if (right && e.place_meeting(self, self.x + kLook, self.y, block_bug_collide))
        self.image_xscale = -1.0;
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

void Bee::on_step() { patrol_step(*this, kLeash); }

}  // namespace qm
