// The game runtime: instances and their events, rooms, the frame loop, motion, collision
// queries, activation, paths, particles and views. One Engine is one running game; nothing
// here is global, so two games can run side by side.
//
// The frame, for all active instances, phase by phase:
//   begin step, timers, step, motion (paths, friction on the velocity's length, gravity,
//   move), collision events (a solid partner first puts the instance back where it was at the
//   start of the frame), end step, animation, particles; then the world is drawn once per
//   visible view (view 0, then view 1) by depth with draw end after it, then the overlay.
//   A room change requested in a frame happens at its end.
#pragma once

#include <array>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio.hpp"
#include "engine/draw.hpp"
#include "engine/files.hpp"
#include "engine/grid.hpp"
#include "engine/host.hpp"
#include "engine/input.hpp"
#include "engine/instance.hpp"
#include "engine/kinds.hpp"
#include "engine/particles.hpp"
#include "engine/paths.hpp"
#include "engine/random.hpp"
#include "engine/render.hpp"
#include "engine/room.hpp"
#include "engine/sprites.hpp"

namespace qm {

using RoomId = int;

struct View {
    bool visible = false;
    double x = 0, y = 0, w = 1366, h = 768;  // world rectangle, room pixels
    double port_w = 1366, port_h = 768;
};

struct Services {
    Renderer* renderer = nullptr;
    FontMetrics* metrics = nullptr;
    Audio* audio = nullptr;
    FileStore* files = nullptr;
    Host* host = nullptr;
    Window* window = nullptr;
    GamepadLayer* pads = nullptr;
};

class Engine {
  public:
    explicit Engine(Services services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // ---- content -------------------------------------------------------------------------
    KindRegistry kinds;
    SpriteBank sprites;
    PathLibrary paths;
    // Adds a room to the room list (its map is read on first entry). A room already listed
    // gets the new file, read when the room is entered next; the running room keeps its map
    // until then.
    RoomId add_room(const std::string& name, const std::string& path);
    RoomId room_id(const std::string& name) const;  // -1 when unknown
    const std::string& room_name(RoomId id) const;
    const RoomData& room_map(RoomId id);  // reads the map on first use
    // Reads every map not read yet on a thread of its own, in room order, each followed by
    // `check` (which may throw ContentError, as reading may). room_map waits for a map that
    // is still being read; a map whose reading failed throws its error at the end of the
    // frame in which it failed (see finish_frame), or at its room_map.
    void read_rooms_in_background(std::function<void(const RoomData&)> check = nullptr);
    int room_count() const { return static_cast<int>(rooms_.size()); }
    // Registers every sheet of the sprite bank with the renderer.
    void load_sprite_images();
    // Registers an image file with the renderer (once per path): its id, or -1 when the
    // renderer cannot read it.
    int preload_image(const std::string& path) { return image_for(path); }

    // ---- services ------------------------------------------------------------------------
    Input input;
    Random rng;
    Particles particles{rng};
    Draw draw{sprites};
    Renderer& renderer() { return *services_.renderer; }
    FontMetrics& metrics() { return *services_.metrics; }
    Audio& audio() { return *services_.audio; }
    FileStore& files() { return *services_.files; }
    Host& host() { return *services_.host; }
    Window& window() { return *services_.window; }
    void set_renderer(Renderer* r);
    // The game that runs on this engine.
    void* user = nullptr;

    // ---- room flow -----------------------------------------------------------------------
    // Enters the first room; its instances get the game-start event.
    void start(RoomId first);
    void goto_room(RoomId id);
    void restart_room();
    void restart_program();
    void end_program() { ended_ = true; }
    bool ended() const { return ended_; }
    RoomId room() const { return room_; }
    const std::string& room_name() const { return room_name(room_); }
    const RoomData& room_data() const { return *room_data_; }
    double room_width() const { return room_data_ ? room_data_->width : 0; }
    double room_height() const { return room_data_ ? room_data_->height : 0; }
    bool room_change_pending() const { return pending_ != Pending::none; }
    // The images a room draws (backdrops, tiles) are announced to the renderer now, so that
    // they are decoded in the background before the room is entered: at once when its map is
    // in, or as soon as the background reading brings it. A map not read yet and not being
    // read is left alone (nothing is read for it here).
    void prefetch_room_images(RoomId id);
    // The room's creation actions, by name.
    std::function<void(const std::string&)> room_action;
    // Runs after every instance is gone and before the first room is built again.
    std::function<void()> on_program_restart;
    // Reports a placed object the game cannot build (unknown kind); default: stderr.
    std::function<void(const std::string&)> on_content_problem;

    // ---- the frame ---------------------------------------------------------------------
    void step_frame();
    void draw_frame();
    void finish_frame();
    void run_frame() {
        step_frame();
        draw_frame();
        finish_frame();
    }
    // A frame of a window nobody can see: its logic, draw handlers included, with nothing drawn.
    void run_unseen_frame();
    std::int64_t frame() const { return frame_; }
    // The system suspended the game since the previous frame (read from the window as the
    // frame begins). It is a report of this frame only: a frame in which nobody asks drops it,
    // so a suspend in a menu does not pause the level played later.
    bool suspend_reported() const { return suspend_reported_; }

    // ---- instances ---------------------------------------------------------------------
    Instance* create(KindId kind, double x, double y);
    template <class T>
    T* create(double x, double y) {
        return static_cast<T*>(create(T::kKind, x, y));
    }
    // Builds a placed instance (creation, then its settings); nullptr for an unknown kind.
    Instance* create_placed(const PlacedObject& obj);
    // Where the room builder puts an object of this kind, before its creation and settings:
    // its sprite (the tile's, else the kind's), its position and scales over its rectangle.
    struct Placement {
        SpriteId sprite = -1;
        double x = 0, y = 0, xscale = 1, yscale = 1;
    };
    Placement placement(KindId kind, const PlacedObject& obj) const;
    // Applies settings to an instance; returns the names it does not take.
    std::vector<std::string> apply_settings(
        Instance& inst, const std::vector<std::pair<std::string, SettingValue>>& settings);
    void destroy(Instance& inst);
    // Changes an instance into another kind (its fields stay as they are).
    Instance* change_kind(Instance& inst, KindId kind);
    Instance* get(Ref r) const;
    template <class T>
    T* get_as(Ref r) const {
        return dynamic_cast<T*>(get(r));
    }
    // Every active instance of a kind or group, in creation order.
    template <class F>
    void each(KindId k, F&& f) {
        for (Instance* i : list(k)) f(*i);
    }
    std::vector<Instance*> list(KindId k) const;
    // Also the inactive ones.
    std::vector<Instance*> list_all(KindId k) const;
    Instance* first(KindId k) const;
    int count(KindId k) const;
    // Every instance of a kind or group, active or not, that has been away from its start
    // position since it was created or since its last back_at_start, or was marked with
    // mark_left_start, in creation order. One that is missing is where it was created.
    std::vector<Instance*> left_start(KindId k);
    // Lists an instance among those that left their start, for a change of its own that the
    // engine does not see (an item picked up before it moves).
    void mark_left_start(Instance& inst);
    // Takes an instance off that list when it stands at its start position again; the caller
    // vouches that the rest of its state is as it was created.
    void back_at_start(Instance& inst);
    bool exists(KindId k) const { return first(k) != nullptr; }
    const std::vector<std::unique_ptr<Instance>>& all() const { return all_; }

    // ---- collisions (only active instances are seen) -------------------------------------
    // No solid instance but self overlaps self's mask placed at (x, y).
    bool place_free(const Instance& self, double x, double y);
    // An instance of k (solid or not) overlaps self's mask placed at (x, y).
    bool place_meeting(const Instance& self, double x, double y, KindId k) {
        return instance_place(self, x, y, k) != nullptr;
    }
    Instance* instance_place(const Instance& self, double x, double y, KindId k);
    void instances_place(const Instance& self, double x, double y, KindId k,
                         std::vector<Instance*>& out);
    // An instance of k whose mask covers the point.
    Instance* instance_position(double x, double y, KindId k);
    // An instance of k whose mask the segment crosses.
    Instance* collision_line(double x1, double y1, double x2, double y2, KindId k,
                             const Instance* notme);
    // Instances of k whose masks overlap the box, in creation order.
    void instances_in(const Box& box, KindId k, const Instance* notme, std::vector<Instance*>& out);
    // The instance of k whose position is nearest to (x, y).
    Instance* instance_nearest(double x, double y, KindId k);
    // Gap between two collision boxes (0 when they overlap).
    double distance_to_object(const Instance& a, const Instance& b);
    double distance_to_point(const Instance& a, double x, double y);
    bool overlaps(const Instance& a, const Instance& b);
    // Moves down until contact with a solid instance, at most maxdist px (no move when
    // already in contact).
    void move_contact_solid_down(Instance& self, double maxdist);

    // ---- activation --------------------------------------------------------------------
    void deactivate_all(const Instance* except);
    void deactivate_kind(KindId k);
    void activate_kind(KindId k);
    // Activates every instance whose box touches the rectangle.
    void activate_region(double left, double top, double width, double height);
    void set_active(Instance& inst, bool on);
    int active_count() const;

    // ---- paths -------------------------------------------------------------------------
    void path_start(Instance& inst, PathId path, double speed, PathEnd end, bool absolute);
    void path_end(Instance& inst);

    // ---- screen ------------------------------------------------------------------------
    std::array<View, 2> views;
    int overlay_w = 1366, overlay_h = 768;  // the logical screen
    bool frame_image = false;               // draw through the off-screen frame image
    FramePlan frame_plan() const;
    Transform view_transform(int v) const;
    Transform overlay_transform() const;
    // A window pixel in overlay pixels, and back.
    void window_to_overlay(double wx, double wy, double& ox, double& oy) const;
    void overlay_to_window(double ox, double oy, double& wx, double& wy) const;

    // Called by Tracked when an instance's box may have changed.
    void box_changed(Instance& inst);

  private:
    enum class Pending { none, room, restart_program };
    struct RoomEntry {
        std::string name, path;
        std::unique_ptr<RoomData> data;
        std::future<std::unique_ptr<RoomData>> reading;  // being read in the background
        bool images_wanted = false;  // announce its images as soon as its map is in
    };
    void announce_images(const RoomData& room);
    void take_background_rooms();
    // Maps replaced by add_room while their room may still run; gone at the next room entry.
    std::vector<std::unique_ptr<RoomData>> retired_maps_;
    void build_room(RoomId id, bool first);
    void leave_room();
    void remove_all(bool keep_persistent);
    void attach(std::unique_ptr<Instance> inst, KindId kind, double x, double y);
    void flush_grid();
    // Brings the active list up to date, except during a pass over it.
    void refresh_active();
    // The active list, up to date (for reading; a pass runs events over it).
    const std::vector<Instance*>& active_list();
    // Runs f for every instance that is active when the pass starts, in creation order,
    // skipping one that is deactivated or destroyed before its turn; one activated or created
    // during the pass waits for the next pass.
    template <class F>
    void each_active(F&& f);
    void motion(Instance& i);
    void advance_path(Instance& i);
    void collisions(Instance& i);
    void animate(Instance& i);
    void draw_world(int view);
    void draw_tiles(const TileLayer& layer, int view);
    void draw_image_layer(const ImageLayer& layer, int view);
    // What a view draws of an image layer: its image, where, at what size.
    struct LayerSource {
        int image = -1;                     // -1: nothing
        double x = 0, y = 0, w = 0, h = 0;  // room units
        double k = 1;                       // room pixels an image pixel
        bool repeat_x = false, repeat_y = false;
    };
    LayerSource layer_source(const ImageLayer& layer, int view);
    bool fine_covers(const ImageLayer& layer, int view, LayerSource& out);
    bool fine_fits(const ImageLayer& layer, int view, LayerSource& out);
    bool draws_fine_layers();
    bool fine_frame_ = false;  // this frame draws the fine copies (draws_fine_layers)
    // Which of the two a room with fine copies holds: the copies or the backdrops' own images,
    // and for how many frames the other has been drawn (then what is not drawn is let go).
    void settle_backdrops();
    bool fine_held_ = true;
    int fine_other_frames_ = 0;
    // The bands of the view's world an image layer covers opaque from edge to edge.
    void opaque_bands(const ImageLayer& layer, int view,
                      std::vector<std::pair<double, double>>& out);
    void draw_particles(const ParticleSystem& sys);
    int image_for(const std::string& path);
    void compact();
    template <class F>
    void visit_candidates(const Box& box, KindId k, const Instance* notme, F&& f);
    template <class F>
    Instance* first_candidate(const Box& box, KindId k, const Instance* notme, F&& hit);

    Services services_;
    std::vector<RoomEntry> rooms_;
    std::future<void> room_reader_;  // the background reading; waited for when the engine goes
    std::unordered_map<std::string, RoomId> room_by_name_;
    RoomId room_ = -1, first_room_ = -1, pending_room_ = -1;
    const RoomData* room_data_ = nullptr;
    Pending pending_ = Pending::none;
    bool ended_ = false;
    std::int64_t frame_ = -1;
    bool suspend_reported_ = false;

    std::vector<std::unique_ptr<Instance>> all_;  // creation order
    std::unordered_map<InstanceId, Instance*> by_id_;
    std::vector<std::vector<Instance*>> by_kind_;  // creation order, alive only
    std::vector<Instance*> active_;                // creation order
    std::vector<Instance*> newly_active_;
    bool active_dirty_ = false;
    int passes_ = 0;                                  // passes running over active_
    std::vector<std::vector<Instance*>> left_start_;  // by kind
    std::vector<Instance*> dirty_;
    Grid grid_;
    std::uint32_t stamp_ = 0;
    InstanceId next_id_ = 100000;
    std::uint64_t next_seq_ = 1;
    std::vector<Instance*> removed_;  // destroyed in this frame, freed at its end
    std::unordered_map<std::string, int> images_;
};

template <class F>
void Engine::each_active(F&& f) {
    refresh_active();
    // The list is not rebuilt while the pass runs: activations wait in newly_active_ and
    // removals only clear flags, so the first n entries stay where they are.
    struct Pass {
        int& depth;
        explicit Pass(int& d) : depth(d) { ++depth; }
        ~Pass() { --depth; }
    } pass(passes_);
    const std::size_t n = active_.size();
    for (std::size_t k = 0; k < n; ++k) {
        Instance* i = active_[k];
        if (i->alive() && i->active()) f(*i);
    }
}

}  // namespace qm
