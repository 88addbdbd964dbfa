// Particle types, systems and emitters. Ids are small numbers, the lowest free one first, so
// that clearing ids 0 to 99 at every room end releases everything a room made.
#pragma once

#include <optional>
#include <vector>

#include "engine/random.hpp"
#include "engine/types.hpp"

namespace qm {

struct ParticleType {
    SpriteId sprite = -1;
    bool animate = false, random_frame = false;
    double size_min = 1, size_max = 1;
    double speed_min = 0, speed_max = 0;
    double dir_min = 0, dir_max = 0;  // degrees, 0 right, 90 up
    double gravity = 0, gravity_dir = 270;
    double orient_min = 0, orient_max = 0;
    bool orient_relative = false;  // orientation follows the direction of motion
    double life_min = 100, life_max = 100;
    Color color = kWhite;
    double alpha = 1;
};

enum class EmitShape { rectangle, line };
enum class EmitDistribution { linear, gaussian };

struct Emitter {
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    EmitShape shape = EmitShape::rectangle;
    EmitDistribution dist = EmitDistribution::linear;
    int stream_type = -1;
    double stream_number = 0;
};

struct Particle {
    int type = -1;
    double x = 0, y = 0, vx = 0, vy = 0;
    double size = 1, orient = 0;
    double frame = 0;
    int life = 0, age = 0;
};

struct ParticleSystem {
    double x = 0, y = 0;
    double depth = 0;
    bool auto_update = true;
    bool auto_draw = true;
    std::vector<Emitter> emitters;
    std::vector<Particle> particles;
};

class Particles {
  public:
    explicit Particles(Random& rng) : rng_(rng) {}
    int type_create();
    void type_destroy(int id);
    ParticleType* type(int id);

    int system_create();
    void system_destroy(int id);
    ParticleSystem* system(int id);
    const std::vector<std::optional<ParticleSystem>>& systems() const { return systems_; }

    int emitter_create(int system);  // index within the system, -1 when no such system
    void emitter_region(int system, int emitter, double xmin, double xmax, double ymin, double ymax,
                        EmitShape shape, EmitDistribution dist);
    void burst(int system, int emitter, int type, int number);
    void stream(int system, int emitter, int type, double number);

    // One step of a system: particles age, move and die, then streams emit.
    void advance(int system);
    // The automatic step of every system that has it on.
    void advance_all();
    // Releases types and systems with ids first..last.
    void destroy_range(int first, int last);
    // The highest id in use by a type or a system, -1 when none.
    int highest_id() const;
    void clear();
    std::size_t particle_count() const;

  private:
    void create_particle(ParticleSystem& sys, const Emitter& em, int type);
    double sample(double lo, double hi, EmitDistribution dist);
    template <class T>
    static int alloc(std::vector<std::optional<T>>& v) {
        for (std::size_t i = 0; i < v.size(); ++i)
            if (!v[i]) {
                v[i].emplace();
                return static_cast<int>(i);
            }
        v.emplace_back(T{});
        return static_cast<int>(v.size() - 1);
    }
    Random& rng_;
    std::vector<std::optional<ParticleType>> types_;
    std::vector<std::optional<ParticleSystem>> systems_;
};

}  // namespace qm
