// The base of every object kind: the motion model, the sprite, twelve timers and the event
// handlers the frame loop calls in the game's order.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/types.hpp"

namespace qm {

class Engine;
class Instance;

// A handle to an instance that stays safe after the instance is gone (it then resolves to
// nothing).
struct Ref {
    InstanceId id = kNoInstance;
    bool none() const { return id == kNoInstance; }
    constexpr bool operator==(const Ref&) const = default;
};

// A number whose change moves the instance's collision box (position, scale, sprite).
template <class T>
class Tracked {
  public:
    explicit Tracked(Instance* owner, T v = T{}) : v_(v), owner_(owner) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked& o) { return *this = o.v_; }
    operator T() const { return v_; }
    T get() const { return v_; }
    Tracked& operator=(T v);
    Tracked& operator+=(T d) { return *this = v_ + d; }
    Tracked& operator-=(T d) { return *this = v_ - d; }
    Tracked& operator*=(T d) { return *this = v_ * d; }

  private:
    T v_;
    Instance* owner_;
};

// Reads and writes an instance's named fields: the settings a level gives a placed instance,
// and the runner's state dump.
class FieldVisitor {
  public:
    virtual ~FieldVisitor() = default;
    virtual void field(const char* name, double& v) = 0;
    virtual void field(const char* name, std::string& v) = 0;
    virtual void field(const char* name, Ref& v) = 0;
    virtual void field(const char* name, std::vector<double>& v) = 0;
    virtual void field(const char* name, std::vector<std::string>& v) = 0;
};

enum class PathEnd { stop, restart, continue_on, reverse };

struct PathFollow {
    PathId path = -1;
    PathEnd end = PathEnd::stop;
    bool absolute = false;
    double xoff = 0, yoff = 0;  // added to the path's points (relative paths)
};

class Instance {
  public:
    Instance();
    virtual ~Instance() = default;
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    // Identity.
    Engine& engine() const { return *engine_; }
    KindId kind() const { return kind_; }
    InstanceId id() const { return id_; }
    Ref ref() const { return Ref{id_}; }
    std::uint64_t seq() const { return seq_; }  // creation order
    bool alive() const { return !destroyed_; }
    bool active() const { return active_; }
    // The placed-instance number from the level (its Tiled object id), -1 when made in play.
    int number = -1;

    // Motion model.
    Tracked<double> x{this}, y{this};
    double xprevious = 0, yprevious = 0;  // position at the start of the frame
    double xstart = 0, ystart = 0;        // where it was created
    double hspeed = 0, vspeed = 0, gravity = 0, friction = 0;

    // Sprite and drawing.
    Tracked<SpriteId> sprite_index{this, -1};
    Tracked<SpriteId> mask_index{this, -1};  // -1: the sprite's own mask
    double image_index = 0, image_speed = 1;
    Tracked<double> image_xscale{this, 1.0}, image_yscale{this, 1.0};
    double image_angle = 0, image_alpha = 1;
    Color image_blend = kWhite;
    bool visible = true, solid = false, persistent = false;
    double depth = 0;

    // Timers: one set to n fires in the timer phase n frames later and is then off (-1).
    std::array<double, 12> timer{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

    // Path.
    PathFollow path;
    double path_position = 0, path_speed = 0;
    double path_position_previous = 0;

    // Collision box in room pixels (empty without a mask).
    const Box& bbox() const;
    // The box it would have at (px, py).
    Box bbox_at(double px, double py) const;
    // The box the activation regions test: the collision box, or the position itself for an
    // instance without a mask.
    Box activation_box() const;
    SpriteId mask_sprite() const { return mask_index >= 0 ? mask_index.get() : sprite_index.get(); }
    int frame_count() const;

    // Events. Every handler does nothing unless a kind overrides it; draw draws the sprite.
    virtual void on_create() {}
    virtual void on_game_start() {}
    virtual void on_room_start() {}
    virtual void on_room_end() {}
    virtual void on_begin_step() {}
    virtual void on_timer(int /*n*/) {}
    virtual void on_step() {}
    virtual void on_end_step() {}
    virtual void on_animation_end() {}
    virtual void on_path_end() {}
    virtual void on_collision(Instance& /*other*/) {}
    virtual void on_draw();
    virtual void on_draw_end() {}
    virtual void on_draw_overlay() {}
    virtual void on_user_event(int /*n*/) {}
    virtual void on_destroy() {}
    // The kinds this kind has a collision event with (kinds or groups), in the order tried.
    virtual const std::vector<KindId>& collision_partners() const;
    // While on_collision runs: the entry of collision_partners() whose event it is, so that a
    // kind listed under two entries (a kind and its group) can tell the two events apart.
    KindId collision_partner() const { return partner_; }
    // The kind's own fields, by their game names (settings and dumps).
    virtual void visit_fields(FieldVisitor& /*v*/) {}

    // Draws the sprite with the instance's frame, scale, angle, blend colour and alpha (dy px
    // lower than its position).
    void draw_self(double dy = 0);

    void box_changed();

  private:
    friend class Engine;
    Engine* engine_ = nullptr;
    KindId kind_ = -1;
    KindId partner_ = -1;
    InstanceId id_ = kNoInstance;
    std::uint64_t seq_ = 0;
    bool destroyed_ = false;
    bool active_ = true;
    bool in_grid_ = false;
    bool dirty_ = true;
    bool queued_ = false;
    bool in_active_list_ = false;
    bool left_start_ = false;
    std::uint32_t stamp_ = 0;
    mutable Box box_{};
    mutable bool box_valid_ = false;
    std::vector<int> cells_;  // grid cells it is registered in
};

template <class T>
Tracked<T>& Tracked<T>::operator=(T v) {
    if (v != v_) {
        v_ = v;
        owner_->box_changed();
    }
    return *this;
}

// Creation order, the order in which every phase runs instances.
inline bool by_seq(const Instance* a, const Instance* b) {
    return a->seq() < b->seq();
}

}  // namespace qm
