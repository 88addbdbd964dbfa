/*
 * Runs a platform through a cycle of whole, crumbling and gone. crumble starts the animation and
 * the crumb timer, the end of the animation leads to vanish, and the return timer calls come_back
 * once the spot is clear. The visible flag tells whole from gone, and image_speed tells resting
 * from crumbling.
 */
#include "gameplay/old_platform.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gameplay/gravity.hpp"

namespace qm {

using namespace old_platform_tuning;

void CrumblingPlatform::on_create() {
    depth = kDepth;
    solid = true;
    image_speed = 0;
    image_index = 0;

    Particles& parts = eng().particles;
    crumb_system = parts.system_create();
    if (ParticleSystem* sys = parts.system(crumb_system)) {
        sys->x = x;
        sys->y = y;
        sys->depth = depth - 1;  // crumbs fall in front of the wood
    }
    crumb_type = parts.type_create();
    if (ParticleType* t = parts.type(crumb_type)) {
        t->sprite = game().spr.crumb;
        t->animate = false;
        t->size_min = 2;
        t->size_max = 4;
        t->dir_min = 180;  // the lower half: left, down, right
        t->dir_max = 360;
        t->speed_min = 0;
        t->speed_max = 2;
        t->gravity = kGravity;
        t->gravity_dir = 270;
        t->life_min = 15;
        t->life_max = 30;
    }
    crumb_emitter = parts.emitter_create(crumb_system);
    parts.emitter_region(crumb_system, crumb_emitter, 0, crumb_area_, 0, crumb_area_,
                         EmitShape::rectangle, EmitDistribution::gaussian);
}

void CrumblingPlatform::crumble() {
    if (!whole()) return;
    image_speed = kCrumbleAnimation;
    // A tick that is already running is left alone; setting it back to 5 on repeated calls would
    // keep postponing the next burst.
    if (timer[kTimerCrumbs] < 1) timer[kTimerCrumbs] = kCrumbTick;
}

void CrumblingPlatform::on_step() {
    // The hero standing on it.
    if (whole() && image_speed == 0 && eng().place_meeting(*this, x, y - 1, player)) crumble();
}

void CrumblingPlatform::on_timer(int n) {
    Particles& parts = eng().particles;
    if (n == kTimerCrumbs) {
        // The index is truncated, so 0.8 still counts as 0 and no crumbs fall until the second
        // picture shows.
        if (static_cast<int>(image_index) != 0)
            parts.burst(crumb_system, crumb_emitter, crumb_type, kCrumbsPerTick);
        timer[kTimerCrumbs] = kCrumbTick;
    } else if (n == kTimerReturn) {
        Engine& e = eng();
        Box mine = bbox();
        Instance* hero = e.first(player);
        // With no hero the gap is infinite, and only a thread can hold the platform back.
        double gap =
            hero ? hero->activation_box().gap(mine) : std::numeric_limits<double>::infinity();
        std::vector<Instance*> threads;
        e.instances_in(mine, thread, this, threads);
        if (gap > kHeroClearance && threads.empty())
            come_back();
        else
            timer[kTimerReturn] = kRecheck;
    }
}

void CrumblingPlatform::on_animation_end() {
    vanish();
}

void CrumblingPlatform::vanish() {
    visible = false;
    solid = false;
    timer[kTimerReturn] = kAbsence;
    // The crumb timer re-arms itself whenever it fires, so it has to be stopped here.
    timer[kTimerCrumbs] = -1;
    eng().particles.burst(crumb_system, crumb_emitter, crumb_type, kCrumbsWhenGone);
    // Rewound now, so that come_back need only restore the two flags; on_step starts a new crumble
    // only from image_speed 0.
    image_speed = 0;
    image_index = 0;
}

void CrumblingPlatform::come_back() {
    visible = true;
    solid = true;
}

void CrumblingPlatform::release_crumbs() {
    Particles& parts = eng().particles;
    if (crumb_system >= 0) parts.system_destroy(crumb_system);
    if (crumb_type >= 0) parts.type_destroy(crumb_type);
    // Back at -1, the ids make a second call skip the destroy calls, since both room end and
    // destruction come here.
    crumb_system = crumb_type = crumb_emitter = -1;
}

void CrumblingPlatform::on_room_end() {
    release_crumbs();
}

void CrumblingPlatform::on_destroy() {
    release_crumbs();
}

}  // namespace qm
