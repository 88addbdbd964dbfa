/*
 * Moves particles in whole steps, with types, systems and emitters addressed by index. A burst
 * creates particles at once, while a stream only stores a type and an amount that each later
 * advance uses. Particles hold their type's id, not a pointer, so the type is looked up again on
 * every step. Calls with an id that names nothing do nothing or return null or -1.
 */
#include "engine/particles.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qm {

namespace {
constexpr double kDegToRad = std::numbers::pi / 180.0;
}

int Particles::type_create() {
    return alloc(types_);
}

void Particles::type_destroy(int id) {
    if (id >= 0 && static_cast<std::size_t>(id) < types_.size())
        types_[static_cast<std::size_t>(id)].reset();
}

ParticleType* Particles::type(int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= types_.size() ||
        !types_[static_cast<std::size_t>(id)])
        return nullptr;
    return &*types_[static_cast<std::size_t>(id)];
}

int Particles::system_create() {
    return alloc(systems_);
}

void Particles::system_destroy(int id) {
    if (id >= 0 && static_cast<std::size_t>(id) < systems_.size())
        systems_[static_cast<std::size_t>(id)].reset();
}

ParticleSystem* Particles::system(int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= systems_.size() ||
        !systems_[static_cast<std::size_t>(id)])
        return nullptr;
    return &*systems_[static_cast<std::size_t>(id)];
}

int Particles::emitter_create(int sys) {
    ParticleSystem* s = system(sys);
    if (!s) return -1;
    s->emitters.emplace_back();
    // Emitters are only appended here, so the index stays good while other emitters are added.
    return static_cast<int>(s->emitters.size() - 1);
}

void Particles::emitter_region(int sys, int em, double xmin, double xmax, double ymin, double ymax,
                               EmitShape shape, EmitDistribution dist) {
    ParticleSystem* s = system(sys);
    if (!s || em < 0 || static_cast<std::size_t>(em) >= s->emitters.size()) return;
    Emitter& e = s->emitters[static_cast<std::size_t>(em)];
    e.xmin = xmin;
    e.xmax = xmax;
    e.ymin = ymin;
    e.ymax = ymax;
    e.shape = shape;
    e.dist = dist;
}

double Particles::sample(double lo, double hi, EmitDistribution dist) {
    if (dist == EmitDistribution::linear) return rng_.range(lo, hi);
    // Gathered towards the middle: a normal sample with the range spanning six deviations.
    double mid = (lo + hi) / 2, half = (hi - lo) / 2;
    // Three deviations reach the edge, and anything further is clamped onto it. For the range 0 to
    // 10, a gaussian of 1.5 gives 0.5 and so 5 + 0.5 * 5 = 7.5.
    double g = std::clamp(rng_.gaussian() / 3.0, -1.0, 1.0);
    return mid + g * half;
}

void Particles::create_particle(ParticleSystem& sys, const Emitter& em, int type_id) {
    ParticleType* t = type(type_id);
    if (!t) return;
    Particle p;
    p.type = type_id;
    if (em.shape == EmitShape::line) {
        // One fraction serves both axes, which keeps the point on the line: from (0, 0) to (10,
        // 20), 0.25 gives (2.5, 5).
        double f = em.dist == EmitDistribution::linear ? rng_.real(1.0) : sample(0, 1, em.dist);
        p.x = em.xmin + (em.xmax - em.xmin) * f;
        p.y = em.ymin + (em.ymax - em.ymin) * f;
    } else {
        p.x = sample(em.xmin, em.xmax, em.dist);
        p.y = sample(em.ymin, em.ymax, em.dist);
    }
    double speed = rng_.range(t->speed_min, t->speed_max);
    double dir = rng_.range(t->dir_min, t->dir_max);
    // A fixed speed or direction replaces the value drawn above. Dropping those draws could shift
    // the random numbers that follow.
    if (t->speed_min == t->speed_max) speed = t->speed_min;
    if (t->dir_min == t->dir_max) dir = t->dir_min;
    p.vx = speed * std::cos(dir * kDegToRad);
    // Angles run counter-clockwise while y grows downwards, hence the minus: speed 2 at 90 degrees
    // gives vy = -2, which is up.
    p.vy = -speed * std::sin(dir * kDegToRad);
    p.size = t->size_min == t->size_max ? t->size_min : rng_.range(t->size_min, t->size_max);
    p.orient =
        t->orient_min == t->orient_max ? t->orient_min : rng_.range(t->orient_min, t->orient_max);
    double life = t->life_min == t->life_max ? t->life_min : rng_.range(t->life_min, t->life_max);
    // Rounded to whole steps and at least 1, so a life of 0.4 becomes 1 and not 0.
    p.life = std::max(1, static_cast<int>(std::lround(life)));
    p.frame = 0;
    sys.particles.push_back(p);
}

void Particles::burst(int sys, int em, int type_id, int number) {
    ParticleSystem* s = system(sys);
    if (!s || em < 0 || static_cast<std::size_t>(em) >= s->emitters.size()) return;
    Emitter e = s->emitters[static_cast<std::size_t>(em)];
    for (int i = 0; i < number; ++i) create_particle(*s, e, type_id);
}

// Replaces the emitter's earlier stream, so each emitter has one at a time. An amount of 0 turns
// it off.
void Particles::stream(int sys, int em, int type_id, double number) {
    ParticleSystem* s = system(sys);
    if (!s || em < 0 || static_cast<std::size_t>(em) >= s->emitters.size()) return;
    s->emitters[static_cast<std::size_t>(em)].stream_type = type_id;
    s->emitters[static_cast<std::size_t>(em)].stream_number = number;
}

// Moves first, then removes the expired, then emits. New particles therefore stay where they were
// created until the next advance, and one with life 1 is removed in that advance.
void Particles::advance(int sys_id) {
    ParticleSystem* s = system(sys_id);
    if (!s) return;
    auto& ps = s->particles;
    for (auto& p : ps) {
        ++p.age;
        ParticleType* t = type(p.type);
        if (!t) {
            // Without its type a particle cannot be moved; setting its age to its life makes the
            // erase below take it out.
            p.age = p.life;
            continue;
        }
        // Gravity changes the velocity before the move, so it already counts in this step.
        if (t->gravity != 0) {
            p.vx += t->gravity * std::cos(t->gravity_dir * kDegToRad);
            p.vy -= t->gravity * std::sin(t->gravity_dir * kDegToRad);
        }
        p.x += p.vx;
        p.y += p.vy;
        if (t->animate) p.frame += 1;
    }
    ps.erase(
        std::remove_if(ps.begin(), ps.end(), [](const Particle& p) { return p.age >= p.life; }),
        ps.end());
    for (std::size_t i = 0; i < s->emitters.size(); ++i) {
        Emitter e = s->emitters[i];
        if (e.stream_type < 0 || e.stream_number == 0) continue;
        // A positive amount loses its fraction, so 2.7 emits 2 and 0.5 emits none. A negative one
        // is a chance per step: -4 emits one particle with probability 1/4.
        int n = static_cast<int>(e.stream_number);
        if (e.stream_number < 0) n = rng_.real(1.0) < 1.0 / -e.stream_number ? 1 : 0;
        for (int k = 0; k < n; ++k) create_particle(*s, e, e.stream_type);
    }
}

void Particles::advance_all() {
    // Systems with auto_update off move only when advance() is called for them.
    for (std::size_t i = 0; i < systems_.size(); ++i)
        if (systems_[i] && systems_[i]->auto_update) advance(static_cast<int>(i));
}

// Both ends are included, and each number is freed as a type and as a system, since the two are
// numbered separately.
void Particles::destroy_range(int first, int last) {
    for (int i = first; i <= last; ++i) {
        type_destroy(i);
        system_destroy(i);
    }
}

// The highest id in use among types and systems, or -1 when there are none, which makes
// destroy_range(0, -1) do nothing.
int Particles::highest_id() const {
    int top = -1;
    for (std::size_t i = 0; i < types_.size(); ++i)
        if (types_[i]) top = std::max(top, static_cast<int>(i));
    for (std::size_t i = 0; i < systems_.size(); ++i)
        if (systems_[i]) top = std::max(top, static_cast<int>(i));
    return top;
}

void Particles::clear() {
    types_.clear();
    systems_.clear();
}

std::size_t Particles::particle_count() const {
    std::size_t n = 0;
    for (const auto& s : systems_)
        if (s) n += s->particles.size();
    return n;
}

}  // namespace qm
