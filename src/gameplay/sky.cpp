/*
 * Paints the room's backdrop, sends in clouds on a timer that re-arms itself, and runs a particle
 * rain in one room. Creation picks the colours by room, builds the rain and starts the cloud
 * timer; the end of the room gives the rain's system and type back. The rain ids tie these
 * together: building fills them, releasing resets them to -1, and the pause function reaches the
 * particle system through them.
 */
#include "gameplay/sky.hpp"

#include <algorithm>
#include <cmath>

#include "frame/room_flow.hpp"
#include "gameplay/cloud.hpp"

namespace qm {

using namespace sky_tuning;

namespace {
// How long a drop lives (frames) to fall from the line to below the floor, and how far (px)
// the line reaches past the right edge so that the drift still covers the right side.
struct RainReach {
    double life;
    double overhang;
};

RainReach rain_reach(double room_height) {
    double rad = kRainDirection * kPi / 180;
    // At 255 degrees sine and cosine are both negative, so the minus signs make both speeds
    // positive: about 7.73 px down and 2.07 px left.
    double fall = -kRainSpeed * std::sin(rad);   // px down per frame
    double drift = -kRainSpeed * std::cos(rad);  // px left per frame
    // For a room 1,408 px tall, (1408 + 16 + 8) / 7.73 rounds up to 186 frames; the 81 frames
    // beyond 105 add about 168 px of drift, so the overhang is about 368 px.
    double life = std::max(kRainLife, std::ceil((room_height - kRainLineY + kRainDropHalf) / fall));
    return {life, kRainOverhang + (life - kRainLife) * drift};
}
}  // namespace

SkyColors sky_colors(RoomId room) {
    switch (room) {
        case room_game:
            return {rgb(0, 255, 255), rgb(255, 255, 255)};
        case room_main_menu:
            return {rgb(32, 208, 173), rgb(192, 192, 192)};
        case room_settings:
            return {rgb(41, 52, 80), rgb(64, 64, 64)};
        case room_stats:
            return {rgb(179, 109, 47), rgb(152, 91, 73)};
        case room_after_hours:
            return {rgb(41, 52, 80), rgb(64, 64, 64)};
        case room_tutorial:
            return {rgb(60, 104, 63), rgb(64, 64, 64)};
        default:
            return {rgb(0, 255, 255), rgb(255, 255, 255)};
    }
}

void Sky::on_create() {
    depth = kDepth;
    SkyColors c = sky_colors(game().room());
    sky_color = c.sky;
    cloud_color = c.cloud;
    if (game().in_room(room_after_hours)) {
        allow_alpha(game(), 1);
        make_rain();
    }
    // Only on_timer sets this timer again, so without this first start no cloud ever follows.
    if (!game().in_room(room_tutorial))
        timer[kTimerCloud] = kCloudWait + eng().rng.real(kCloudWait);
}

void Sky::make_rain() {
    Engine& e = eng();
    Particles& parts = e.particles;
    const RainReach reach = rain_reach(e.room_height());
    rain_system = parts.system_create();
    if (ParticleSystem* sys = parts.system(rain_system)) {
        sys->x = 0;
        sys->y = 0;
        sys->depth = kRainDepth;
    }
    rain_type = parts.type_create();
    if (ParticleType* t = parts.type(rain_type)) {
        t->sprite = game().spr.raindrop;
        t->animate = false;
        t->speed_min = t->speed_max = kRainSpeed;
        t->dir_min = t->dir_max = kRainDirection;
        t->orient_min = t->orient_max = kRainTurn;
        t->orient_relative = true;
        t->life_min = t->life_max = reach.life;
    }
    rain_emitter = parts.emitter_create(rain_system);
    parts.emitter_region(rain_system, rain_emitter, 0, e.room_width() + reach.overhang, kRainLineY,
                         kRainLineY, EmitShape::line, EmitDistribution::linear);
    parts.stream(rain_system, rain_emitter, rain_type, kRainPerFrame);
    // Already falling over the whole room, down to its floor, when it is entered.
    for (int i = 0; i < static_cast<int>(reach.life); ++i) parts.advance(rain_system);
}

void Sky::on_timer(int n) {
    if (n != kTimerCloud) return;
    Engine& e = eng();
    // A pause skips the cloud but not the re-arming below, or clouds would never return after it.
    if (!truthy(g().paused)) e.create<Cloud>(0, e.rng.real(e.room_height() - kCloudBand));
    timer[kTimerCloud] = kCloudWait + e.rng.real(kCloudWait);
}

void Sky::on_draw() {
    eng().draw.rect(0, 0, eng().room_width(), eng().room_height(), sky_color);
}

void Sky::release_rain() {
    Particles& parts = eng().particles;
    // The ids go back to -1 at the end, so a second call does nothing.
    if (rain_system >= 0 && parts.system(rain_system)) parts.system_destroy(rain_system);
    if (rain_type >= 0 && parts.type(rain_type)) parts.type_destroy(rain_type);
    rain_system = rain_type = rain_emitter = -1;
}

void Sky::on_room_end() {
    release_rain();
}

void Sky::visit_fields(FieldVisitor& v) {
    // The visitor gets copies, so changing them leaves the sky as it is.
    std::vector<double> sc{double(sky_color.r), double(sky_color.g), double(sky_color.b)};
    std::vector<double> cc{double(cloud_color.r), double(cloud_color.g), double(cloud_color.b)};
    v.field("sky_color", sc);
    v.field("cloud_color", cc);
    double rs = rain_system;
    v.field("rain_system", rs);
}

void sky_rain_pause(Game& game, bool paused) {
    for (Instance* i : game.eng.list(sky)) {
        auto* s = dynamic_cast<Sky*>(i);
        if (!s) continue;
        if (ParticleSystem* sys = game.eng.particles.system(s->rain_system))
            sys->auto_update = !paused;
    }
}

}  // namespace qm
