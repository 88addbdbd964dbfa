#include "engine/engine.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/content_error.hpp"

namespace qm {

namespace {

bool by_seq(const Instance* a, const Instance* b) { return a->seq() < b->seq(); }

// Segment against a closed box (Liang-Barsky).
bool segment_hits_box(double x1, double y1, double x2, double y2, const Box& b) {
    if (b.empty()) return false;
    double t0 = 0, t1 = 1, dx = x2 - x1, dy = y2 - y1;
    auto clip = [&](double p, double q) {
        if (p == 0) return q >= 0;
        double r = q / p;
        if (p < 0) {
            if (r > t1) return false;
            if (r > t0) t0 = r;
        } else {
            if (r < t0) return false;
            if (r < t1) t1 = r;
        }
        return true;
    };
    return clip(-dx, x1 - b.l) && clip(dx, b.r - x1) && clip(-dy, y1 - b.t) && clip(dy, b.b - y1);
}

// Writes settings into an instance's named fields.
class SettingsWriter final : public FieldVisitor {
public:
    explicit SettingsWriter(const std::vector<std::pair<std::string, SettingValue>>& settings)
        : settings_(settings), used_(settings.size(), false) {}
    void field(const char* name, double& v) override {
        if (const SettingValue* s = find(name)) v = s->is_number ? s->number : std::atof(s->text.c_str());
    }
    void field(const char* name, std::string& v) override {
        if (const SettingValue* s = find(name)) {
            if (s->is_number) {
                char buf[64];
                std::snprintf(buf, sizeof buf, "%.17g", s->number);
                v = buf;
            } else {
                v = s->text;
            }
        }
    }
    void field(const char*, Ref&) override {}
    void field(const char*, std::vector<double>&) override {}
    void field(const char*, std::vector<std::string>&) override {}
    const SettingValue* find(const char* name) {
        for (std::size_t i = 0; i < settings_.size(); ++i)
            if (settings_[i].first == name) {
                used_[i] = true;
                return &settings_[i].second;
            }
        return nullptr;
    }
    const std::vector<bool>& used() const { return used_; }

private:
    const std::vector<std::pair<std::string, SettingValue>>& settings_;
    std::vector<bool> used_;
};

}  // namespace

Engine::Engine(Services services) : services_(services) {
    draw.bind(services_.renderer, services_.metrics);
    input.set_pad_layer(services_.pads);
    views[0].visible = true;
    on_content_problem = [](const std::string& msg) { std::fprintf(stderr, "quillmoor: %s\n", msg.c_str()); };
}

Engine::~Engine() = default;

void Engine::set_renderer(Renderer* r) {
    services_.renderer = r;
    draw.bind(r, services_.metrics);
}

// ---- content ------------------------------------------------------------------------------

RoomId Engine::add_room(const std::string& name, const std::string& path) {
    auto it = room_by_name_.find(name);
    if (it != room_by_name_.end()) {
        rooms_[static_cast<std::size_t>(it->second)].path = path;
        rooms_[static_cast<std::size_t>(it->second)].data.reset();
        return it->second;
    }
    auto id = static_cast<RoomId>(rooms_.size());
    rooms_.push_back(RoomEntry{name, path, nullptr});
    room_by_name_[name] = id;
    return id;
}

RoomId Engine::room_id(const std::string& name) const {
    auto it = room_by_name_.find(name);
    return it == room_by_name_.end() ? -1 : it->second;
}

const std::string& Engine::room_name(RoomId id) const {
    static const std::string none;
    if (id < 0 || static_cast<std::size_t>(id) >= rooms_.size()) return none;
    return rooms_[static_cast<std::size_t>(id)].name;
}

const RoomData& Engine::room_map(RoomId id) {
    RoomEntry& e = rooms_.at(static_cast<std::size_t>(id));
    if (!e.data) e.data = std::make_unique<RoomData>(load_room(e.path, e.name));
    return *e.data;
}

int Engine::image_for(const std::string& path) {
    auto it = images_.find(path);
    if (it != images_.end()) return it->second;
    int id = services_.renderer ? renderer().load_image(path) : -1;
    images_[path] = id;
    return id;
}

void Engine::load_sprite_images() {
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        SpriteInfo* s = sprites.get_mut(static_cast<SpriteId>(i));
        s->image = image_for(s->image_path);
    }
}

// ---- room flow ----------------------------------------------------------------------------

void Engine::start(RoomId first) {
    first_room_ = first;
    build_room(first, true);
}

void Engine::goto_room(RoomId id) {
    if (id < 0 || static_cast<std::size_t>(id) >= rooms_.size()) return;
    if (pending_ == Pending::restart_program) return;
    pending_ = Pending::room;
    pending_room_ = id;
}

void Engine::restart_room() { goto_room(room_); }

void Engine::restart_program() { pending_ = Pending::restart_program; }

void Engine::build_room(RoomId id, bool first) {
    room_ = id;
    room_data_ = &room_map(id);
    grid_.reset(room_data_->width, room_data_->height);
    for (auto& inst : all_) {
        if (!inst->alive()) continue;
        inst->cells_.clear();
        inst->in_grid_ = false;
        box_changed(*inst);
    }
    views[0] = View{};
    views[0].visible = true;
    views[1] = View{};
    views[1].visible = room_data_->view1;
    for (const PlacedObject& obj : room_data_->objects) create_placed(obj);
    if (first)
        for (Instance* i : snapshot())
            if (i->alive() && i->active()) i->on_game_start();
    for (const std::string& action : room_data_->actions)
        if (room_action) room_action(action);
    for (Instance* i : snapshot())
        if (i->alive() && i->active()) i->on_room_start();
}

void Engine::leave_room() {
    for (Instance* i : snapshot())
        if (i->alive() && i->active()) i->on_room_end();
    remove_all(true);
}

void Engine::remove_all(bool keep_persistent) {
    for (auto& inst : all_) {
        if (!inst->alive()) continue;
        if (keep_persistent && inst->persistent) continue;
        inst->destroyed_ = true;
        grid_.remove(inst.get(), inst->cells_);
        by_id_.erase(inst->id_);
        removed_any_ = true;
    }
    active_dirty_ = true;
}

// ---- the frame ----------------------------------------------------------------------------

std::vector<Instance*> Engine::snapshot() {
    refresh_active();
    return active_;
}

void Engine::step_frame() {
    ++frame_;
    input.poll_gamepads();
    std::vector<Instance*> now = snapshot();
    for (Instance* i : now) {
        i->xprevious = i->x;
        i->yprevious = i->y;
        i->path_position_previous = i->path_position;
    }
    auto live = [](Instance* i) { return i->alive() && i->active(); };

    for (Instance* i : snapshot())
        if (live(i)) i->on_begin_step();

    for (Instance* i : snapshot()) {
        for (int n = 0; n < 12 && live(i); ++n) {
            double& t = i->timer[static_cast<std::size_t>(n)];
            if (t > 0) {
                t -= 1;
                if (t <= 0) {
                    t = -1;
                    i->on_timer(n);
                }
            }
        }
    }

    for (Instance* i : snapshot())
        if (live(i)) i->on_step();

    for (Instance* i : snapshot())
        if (live(i)) motion(*i);

    for (Instance* i : snapshot())
        if (live(i) && !i->collision_partners().empty()) collisions(*i);

    for (Instance* i : snapshot())
        if (live(i)) i->on_end_step();

    for (Instance* i : snapshot())
        if (live(i)) animate(*i);

    particles.advance_all();
}

void Engine::motion(Instance& i) {
    if (i.path.path >= 0) advance_path(i);
    if (i.friction != 0) {
        double speed = std::hypot(i.hspeed, i.vspeed);
        if (speed > 0) {
            double ns = std::max(0.0, speed - i.friction);
            i.hspeed *= ns / speed;
            i.vspeed *= ns / speed;
        }
    }
    i.vspeed += i.gravity;
    if (i.hspeed != 0) i.x += i.hspeed;
    if (i.vspeed != 0) i.y += i.vspeed;
}

void Engine::path_start(Instance& inst, PathId path, double speed, PathEnd end, bool absolute) {
    const PathData* p = paths.get(path);
    if (!p) return;
    inst.path.path = path;
    inst.path.end = end;
    inst.path.absolute = absolute;
    inst.path_speed = speed;
    inst.path_position = 0;
    auto start = p->at(0);
    if (absolute) {
        inst.path.xoff = 0;
        inst.path.yoff = 0;
        inst.x = start.first;
        inst.y = start.second;
    } else {
        inst.path.xoff = inst.x - start.first;
        inst.path.yoff = inst.y - start.second;
    }
}

void Engine::path_end(Instance& inst) {
    inst.path.path = -1;
    inst.path_speed = 0;
}

void Engine::advance_path(Instance& i) {
    const PathData* p = paths.get(i.path.path);
    if (!p || p->length <= 0) return;
    i.path_position += i.path_speed / p->length;
    bool ended = false;
    if (i.path_position >= 1 && i.path_speed > 0) {
        ended = true;
        switch (i.path.end) {
            case PathEnd::stop:
                i.path_position = 1;
                break;
            case PathEnd::restart:
                i.path_position = std::fmod(i.path_position - 1, 1.0);
                break;
            case PathEnd::continue_on: {
                auto a = p->at(0), b = p->at(1);
                i.path.xoff += b.first - a.first;
                i.path.yoff += b.second - a.second;
                i.path_position = std::fmod(i.path_position - 1, 1.0);
                break;
            }
            case PathEnd::reverse:
                i.path_position = std::max(0.0, 2 - i.path_position);
                i.path_speed = -i.path_speed;
                break;
        }
    } else if (i.path_position <= 0 && i.path_speed < 0) {
        ended = true;
        switch (i.path.end) {
            case PathEnd::stop:
                i.path_position = 0;
                break;
            case PathEnd::restart:
                i.path_position = 1 + std::fmod(i.path_position, 1.0);
                break;
            case PathEnd::continue_on: {
                auto a = p->at(0), b = p->at(1);
                i.path.xoff -= b.first - a.first;
                i.path.yoff -= b.second - a.second;
                i.path_position = 1 + std::fmod(i.path_position, 1.0);
                break;
            }
            case PathEnd::reverse:
                i.path_position = std::min(1.0, -i.path_position);
                i.path_speed = -i.path_speed;
                break;
        }
    }
    auto pt = p->at(i.path_position);
    i.x = pt.first + i.path.xoff;
    i.y = pt.second + i.path.yoff;
    if (ended) {
        if (i.path.end == PathEnd::stop) path_end(i);
        i.on_path_end();
    }
}

void Engine::collisions(Instance& self) {
    std::vector<Instance*> found;
    for (KindId k : self.collision_partners()) {
        if (!self.alive() || !self.active()) return;
        found.clear();
        instances_in(self.bbox(), k, &self, found);
        for (Instance* o : found) {
            if (!self.alive() || !self.active()) return;
            if (!o->alive() || !o->active() || !overlaps(self, *o)) continue;
            if (o->solid) {
                self.x = self.xprevious;
                self.y = self.yprevious;
            }
            self.partner_ = k;
            self.on_collision(*o);
        }
    }
}

void Engine::animate(Instance& i) {
    int n = i.frame_count();
    if (n <= 0 || i.image_speed == 0) return;
    i.image_index += i.image_speed;
    if (i.image_index >= n) {
        i.image_index = std::fmod(i.image_index, static_cast<double>(n));
        i.on_animation_end();
    } else if (i.image_index < 0) {
        i.image_index = std::fmod(i.image_index, static_cast<double>(n)) + n;
        if (i.image_index >= n) i.image_index = 0;
        i.on_animation_end();
    }
}

void Engine::finish_frame() {
    input.end_frame();
    if (services_.audio) audio().update(1.0 / (room_data_ && room_data_->speed > 0 ? room_data_->speed : 60.0));
    if (pending_ == Pending::room) {
        pending_ = Pending::none;
        leave_room();
        build_room(pending_room_, false);
    } else if (pending_ == Pending::restart_program) {
        pending_ = Pending::none;
        for (Instance* i : snapshot())
            if (i->alive() && i->active()) i->on_room_end();
        remove_all(false);
        particles.clear();
        if (on_program_restart) on_program_restart();
        build_room(first_room_, true);
    }
    compact();
}

void Engine::compact() {
    if (!removed_any_) return;
    removed_any_ = false;
    auto dead = [](const Instance* i) { return !i->alive(); };
    for (auto& v : by_kind_) v.erase(std::remove_if(v.begin(), v.end(), dead), v.end());
    active_.erase(std::remove_if(active_.begin(), active_.end(), dead), active_.end());
    newly_active_.erase(std::remove_if(newly_active_.begin(), newly_active_.end(), dead),
                        newly_active_.end());
    dirty_.erase(std::remove_if(dirty_.begin(), dirty_.end(), dead), dirty_.end());
    all_.erase(std::remove_if(all_.begin(), all_.end(),
                              [](const std::unique_ptr<Instance>& i) { return !i->alive(); }),
               all_.end());
}

// ---- drawing ------------------------------------------------------------------------------

FramePlan Engine::frame_plan() const {
    FramePlan p;
    p.window_w = services_.window ? services_.window->width() : overlay_w;
    p.window_h = services_.window ? services_.window->height() : overlay_h;
    p.frame_image = frame_image;
    p.image_w = overlay_w;
    p.image_h = overlay_h;
    return p;
}

Transform Engine::view_transform(int v) const {
    FramePlan p = frame_plan();
    double tw = p.frame_image ? p.image_w : p.window_w;
    double th = p.frame_image ? p.image_h : p.window_h;
    const View& view = views[static_cast<std::size_t>(v)];
    Transform t;
    t.sx = view.w > 0 ? tw / view.w : 1;
    t.sy = view.h > 0 ? th / view.h : 1;
    t.ox = -view.x * t.sx;
    t.oy = -view.y * t.sy;
    return t;
}

Transform Engine::overlay_transform() const {
    FramePlan p = frame_plan();
    double tw = p.frame_image ? p.image_w : p.window_w;
    double th = p.frame_image ? p.image_h : p.window_h;
    Transform t;
    t.sx = overlay_w > 0 ? tw / overlay_w : 1;
    t.sy = overlay_h > 0 ? th / overlay_h : 1;
    return t;
}

Letterbox letterbox(int out_w, int out_h, int image_w, int image_h) {
    if (out_w <= 0 || out_h <= 0 || image_w <= 0 || image_h <= 0) return Letterbox{0, 0, out_w, out_h};
    double s = std::min(static_cast<double>(out_w) / image_w, static_cast<double>(out_h) / image_h);
    Letterbox b;
    b.w = static_cast<int>(std::lround(image_w * s));
    b.h = static_cast<int>(std::lround(image_h * s));
    b.x = (out_w - b.w) / 2;
    b.y = (out_h - b.h) / 2;
    return b;
}

void Engine::window_to_overlay(double wx, double wy, double& ox, double& oy) const {
    FramePlan p = frame_plan();
    if (p.window_w <= 0 || p.window_h <= 0) {
        ox = wx;
        oy = wy;
        return;
    }
    if (p.frame_image) {
        Letterbox b = letterbox(p.window_w, p.window_h, overlay_w, overlay_h);
        ox = (wx - b.x) * overlay_w / b.w;
        oy = (wy - b.y) * overlay_h / b.h;
    } else {
        ox = wx * overlay_w / p.window_w;
        oy = wy * overlay_h / p.window_h;
    }
}

void Engine::overlay_to_window(double ox, double oy, double& wx, double& wy) const {
    FramePlan p = frame_plan();
    if (p.frame_image) {
        Letterbox b = letterbox(p.window_w, p.window_h, overlay_w, overlay_h);
        wx = b.x + ox * b.w / overlay_w;
        wy = b.y + oy * b.h / overlay_h;
    } else {
        wx = ox * p.window_w / overlay_w;
        wy = oy * p.window_h / overlay_h;
    }
}

void Engine::draw_frame() {
    if (services_.renderer) renderer().begin_frame(frame_plan());
    bool saved_blend = draw.blend;
    for (int v = 0; v < 2; ++v) {
        if (!views[static_cast<std::size_t>(v)].visible) continue;
        if (services_.renderer) renderer().set_transform(view_transform(v));
        draw_world(v);
    }
    if (services_.renderer) renderer().set_transform(overlay_transform());
    std::vector<Instance*> order;
    for (Instance* i : snapshot())
        if (i->alive() && i->active() && i->visible) order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [](const Instance* a, const Instance* b) { return a->depth > b->depth; });
    for (Instance* i : order)
        if (i->alive() && i->active()) i->on_draw_overlay();
    if (services_.renderer) renderer().end_frame();
    (void)saved_blend;
}

void Engine::draw_world(int v) {
    struct Item {
        double depth;
        int kind;  // 0 tile layer, 1 image layer, 2 particles, 3 instance
        const void* ptr;
    };
    std::vector<Item> items;
    if (room_data_) {
        for (const auto& l : room_data_->image_layers)
            if (l.visible) items.push_back({l.depth, 1, &l});
        for (const auto& l : room_data_->tile_layers)
            if (l.visible) items.push_back({l.depth, 0, &l});
    }
    for (const auto& s : particles.systems())
        if (s && s->auto_draw) items.push_back({s->depth, 2, &*s});
    std::vector<Instance*> inst;
    for (Instance* i : snapshot())
        if (i->alive() && i->active() && i->visible) inst.push_back(i);
    for (Instance* i : inst) items.push_back({i->depth, 3, i});
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });
    for (const Item& it : items) {
        switch (it.kind) {
            case 0: draw_tiles(*static_cast<const TileLayer*>(it.ptr), v); break;
            case 1: draw_image_layer(*static_cast<const ImageLayer*>(it.ptr), v); break;
            case 2: draw_particles(*static_cast<const ParticleSystem*>(it.ptr)); break;
            default: {
                auto* i = const_cast<Instance*>(static_cast<const Instance*>(it.ptr));
                if (i->alive() && i->active() && i->visible) i->on_draw();
            }
        }
    }
    std::stable_sort(inst.begin(), inst.end(),
                     [](const Instance* a, const Instance* b) { return a->depth > b->depth; });
    for (Instance* i : inst)
        if (i->alive() && i->active() && i->visible) i->on_draw_end();
}

void Engine::draw_tiles(const TileLayer& layer, int v) {
    if (!draw.enabled || !services_.renderer || !room_data_) return;
    const View& view = views[static_cast<std::size_t>(v)];
    double shift_x = layer.offset_x + view.x * (1 - layer.parallax_x);
    double shift_y = layer.offset_y + view.y * (1 - layer.parallax_y);
    int tw = layer.tile_w, th = layer.tile_h;
    int c0 = std::max(0, static_cast<int>(std::floor((view.x - shift_x) / tw)) - 1);
    int c1 = std::min(layer.columns - 1, static_cast<int>(std::floor((view.x + view.w - shift_x) / tw)) + 1);
    // Tall tiles reach above their cell, so look a few rows further down.
    int r0 = std::max(0, static_cast<int>(std::floor((view.y - shift_y) / th)) - 1);
    int r1 = std::min(layer.rows - 1, static_cast<int>(std::floor((view.y + view.h - shift_y) / th)) + 4);
    bool blend = draw.blend || layer.opacity < 1;
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            std::uint32_t gid = layer.gids[static_cast<std::size_t>(r * layer.columns + c)];
            if ((gid & kTileGidMask) == 0) continue;
            const TileSource* src = room_data_->tile(gid);
            if (!src) continue;
            int img = image_for(src->image_path);
            if (img < 0) continue;
            bool fx = (gid & kTileFlipX) != 0, fy = (gid & kTileFlipY) != 0;
            double x = shift_x + c * tw;
            double y = shift_y + (r + 1) * th - src->sh;
            renderer().image(ImagePart{img, src->sx, src->sy, src->sw, src->sh}, x, y,
                             fx ? src->sw : 0, fy ? src->sh : 0, fx ? -1 : 1, fy ? -1 : 1, 0,
                             kWhite, layer.opacity, blend);
        }
    }
}

void Engine::draw_image_layer(const ImageLayer& layer, int v) {
    if (!draw.enabled || !services_.renderer) return;
    int img = image_for(layer.image_path);
    int w = 0, h = 0;
    if (img < 0 || !renderer().image_size(img, w, h) || w <= 0 || h <= 0) return;
    const View& view = views[static_cast<std::size_t>(v)];
    double x = layer.x + view.x * (1 - layer.parallax_x);
    double y = layer.y + view.y * (1 - layer.parallax_y);
    ImagePart part{img, 0, 0, w, h};
    bool blend = draw.blend || layer.opacity < 1;
    double x0 = x, x1 = x, y0 = y, y1 = y;
    if (layer.repeat_x) {
        x0 = x + std::floor((view.x - x) / w) * w;
        x1 = view.x + view.w;
    }
    if (layer.repeat_y) {
        y0 = y + std::floor((view.y - y) / h) * h;
        y1 = view.y + view.h;
    }
    for (double ty = y0; ty <= y1; ty += h)
        for (double tx = x0; tx <= x1; tx += w)
            renderer().image(part, tx, ty, 0, 0, 1, 1, 0, kWhite, layer.opacity, blend);
}

void Engine::draw_particles(const ParticleSystem& sys) {
    if (!draw.enabled) return;
    for (const Particle& p : sys.particles) {
        ParticleType* t = particles.type(p.type);
        if (!t || t->sprite < 0) continue;
        double angle = p.orient;
        if (t->orient_relative) angle += std::atan2(-p.vy, p.vx) * 180.0 / std::numbers::pi;
        draw.sprite(t->sprite, t->animate ? p.frame : 0, sys.x + p.x, sys.y + p.y, p.size, p.size,
                    angle, t->color, t->alpha);
    }
}

// ---- instances ----------------------------------------------------------------------------

void Engine::attach(std::unique_ptr<Instance> inst, KindId kind, double x, double y) {
    Instance* i = inst.get();
    i->engine_ = this;
    i->kind_ = kind;
    i->id_ = next_id_++;
    i->seq_ = next_seq_++;
    i->sprite_index = kinds.sprite(kind);
    i->x = x;
    i->y = y;
    i->xstart = i->xprevious = x;
    i->ystart = i->yprevious = y;
    all_.push_back(std::move(inst));
    by_id_[i->id_] = i;
    if (by_kind_.size() <= static_cast<std::size_t>(kind)) by_kind_.resize(static_cast<std::size_t>(kind) + 1);
    by_kind_[static_cast<std::size_t>(kind)].push_back(i);
    i->active_ = true;
    newly_active_.push_back(i);
    active_dirty_ = true;
    box_changed(*i);
}

Instance* Engine::create(KindId kind, double x, double y) {
    auto inst = kinds.make(kind);
    if (!inst) return nullptr;
    Instance* i = inst.get();
    attach(std::move(inst), kind, x, y);
    i->on_create();
    return i;
}

Engine::Placement Engine::placement(KindId kind, const PlacedObject& obj) const {
    Placement p;
    p.sprite = kinds.sprite(kind);
    if (obj.is_tile && !obj.tile_sprite.empty()) {
        SpriteId s = sprites.id(obj.tile_sprite);
        if (s >= 0) p.sprite = s;
    }
    p.x = obj.x;
    p.y = obj.y;
    const SpriteInfo* s = sprites.get(p.sprite);
    if (s && !obj.is_point && s->width > 0 && s->height > 0) {
        double xs = 1, ys = 1;
        if (obj.width > 0) xs = obj.width / s->width;
        if (obj.height > 0) ys = obj.height / s->height;
        // Tile objects hang from their bottom-left corner unless the tileset says top-left.
        double top = obj.is_tile && !obj.top_aligned ? obj.y - s->height * ys : obj.y;
        p.x = obj.flip_x ? obj.x + (s->width - s->origin_x) * xs : obj.x + s->origin_x * xs;
        p.y = obj.flip_y ? top + (s->height - s->origin_y) * ys : top + s->origin_y * ys;
        p.xscale = obj.flip_x ? -xs : xs;
        p.yscale = obj.flip_y ? -ys : ys;
    }
    return p;
}

Instance* Engine::create_placed(const PlacedObject& obj) {
    KindId kind = kinds.by_name(obj.type);
    if (kind < 0 || !kinds.can_make(kind)) {
        if (on_content_problem)
            on_content_problem((room_data_ ? room_data_->file : std::string("room")) + ": object " +
                               std::to_string(obj.id) + " has unknown type \"" + obj.type + "\"");
        return nullptr;
    }
    Placement p = placement(kind, obj);
    auto inst = kinds.make(kind);
    Instance* i = inst.get();
    attach(std::move(inst), kind, p.x, p.y);
    i->number = obj.id;
    i->sprite_index = p.sprite;
    i->image_xscale = p.xscale;
    i->image_yscale = p.yscale;
    i->on_create();
    if (i->alive()) apply_settings(*i, obj.settings);
    return i;
}

std::vector<std::string> Engine::apply_settings(
    Instance& inst, const std::vector<std::pair<std::string, SettingValue>>& settings) {
    SettingsWriter w(settings);
    if (const SettingValue* v = w.find("visible")) inst.visible = v->is_number ? truthy(v->number) : v->text == "true";
    if (const SettingValue* v = w.find("solid")) inst.solid = v->is_number ? truthy(v->number) : v->text == "true";
    if (const SettingValue* v = w.find("depth")) inst.depth = v->number;
    if (const SettingValue* v = w.find("image_index")) inst.image_index = v->number;
    if (const SettingValue* v = w.find("image_speed")) inst.image_speed = v->number;
    if (const SettingValue* v = w.find("image_alpha")) inst.image_alpha = v->number;
    if (const SettingValue* v = w.find("image_angle")) inst.image_angle = v->number;
    if (const SettingValue* v = w.find("image_xscale")) inst.image_xscale = v->number;
    if (const SettingValue* v = w.find("image_yscale")) inst.image_yscale = v->number;
    inst.visit_fields(w);
    std::vector<std::string> unknown;
    for (std::size_t k = 0; k < settings.size(); ++k)
        if (!w.used()[k]) unknown.push_back(settings[k].first);
    return unknown;
}

void Engine::destroy(Instance& inst) {
    if (!inst.alive()) return;
    inst.on_destroy();
    if (!inst.alive()) return;
    inst.destroyed_ = true;
    grid_.remove(&inst, inst.cells_);
    by_id_.erase(inst.id_);
    removed_any_ = true;
    active_dirty_ = true;
}

Instance* Engine::change_kind(Instance& inst, KindId kind) {
    auto made = kinds.make(kind);
    if (!made) return nullptr;
    Instance* n = made.get();
    attach(std::move(made), kind, inst.x, inst.y);
    n->number = inst.number;
    n->xstart = inst.xstart;
    n->ystart = inst.ystart;
    n->xprevious = inst.xprevious;
    n->yprevious = inst.yprevious;
    n->image_xscale = inst.image_xscale.get();
    n->image_yscale = inst.image_yscale.get();
    n->depth = inst.depth;
    n->on_create();
    // The old instance goes without its destroy event.
    inst.destroyed_ = true;
    grid_.remove(&inst, inst.cells_);
    by_id_.erase(inst.id_);
    removed_any_ = true;
    active_dirty_ = true;
    return n;
}

Instance* Engine::get(Ref r) const {
    auto it = by_id_.find(r.id);
    return it == by_id_.end() ? nullptr : it->second;
}

std::vector<Instance*> Engine::list_all(KindId k) const {
    std::vector<Instance*> out;
    auto add_kind = [&](KindId m) {
        if (m < 0 || static_cast<std::size_t>(m) >= by_kind_.size()) return;
        for (Instance* i : by_kind_[static_cast<std::size_t>(m)])
            if (i->alive()) out.push_back(i);
    };
    if (k == kAnyKind) {
        for (const auto& i : all_)
            if (i->alive()) out.push_back(i.get());
        return out;
    }
    const auto& members = kinds.members(k);
    for (KindId m : members) add_kind(m);
    if (members.size() > 1) std::sort(out.begin(), out.end(), by_seq);
    return out;
}

std::vector<Instance*> Engine::list(KindId k) const {
    std::vector<Instance*> out = list_all(k);
    out.erase(std::remove_if(out.begin(), out.end(), [](const Instance* i) { return !i->active(); }),
              out.end());
    return out;
}

Instance* Engine::first(KindId k) const {
    Instance* best = nullptr;
    auto consider = [&](KindId m) {
        if (m < 0 || static_cast<std::size_t>(m) >= by_kind_.size()) return;
        for (Instance* i : by_kind_[static_cast<std::size_t>(m)])
            if (i->alive() && i->active()) {
                if (!best || i->seq() < best->seq()) best = i;
                return;
            }
    };
    if (k == kAnyKind) {
        for (const auto& i : all_)
            if (i->alive() && i->active()) return i.get();
        return nullptr;
    }
    for (KindId m : kinds.members(k)) consider(m);
    return best;
}

int Engine::count(KindId k) const {
    int n = 0;
    auto add_kind = [&](KindId m) {
        if (m < 0 || static_cast<std::size_t>(m) >= by_kind_.size()) return;
        for (const Instance* i : by_kind_[static_cast<std::size_t>(m)])
            if (i->alive() && i->active()) ++n;
    };
    if (k == kAnyKind) {
        for (const auto& i : all_)
            if (i->alive() && i->active()) ++n;
        return n;
    }
    for (KindId m : kinds.members(k)) add_kind(m);
    return n;
}

// ---- collisions ---------------------------------------------------------------------------

void Engine::box_changed(Instance& inst) {
    inst.box_valid_ = false;
    if (!inst.queued_) {
        inst.queued_ = true;
        dirty_.push_back(&inst);
    }
}

void Engine::flush_grid() {
    for (Instance* i : dirty_) {
        i->queued_ = false;
        if (i->alive()) grid_.place(i, i->activation_box(), i->cells_);
    }
    dirty_.clear();
}

template <class F>
void Engine::visit_candidates(const Box& box, KindId k, const Instance* notme, F&& f) {
    flush_grid();
    ++stamp_;
    std::vector<Instance*>& cand = scratch_;
    cand.clear();
    grid_.visit(box, [&](Instance* i) {
        if (i->stamp_ == stamp_) return;
        i->stamp_ = stamp_;
        if (i == notme || !i->alive() || !i->active()) return;
        if (!kinds.is_a(i->kind(), k)) return;
        cand.push_back(i);
    });
    if (cand.size() > 1) std::sort(cand.begin(), cand.end(), by_seq);
    for (Instance* i : cand)
        if (f(i)) return;
}

void Engine::instances_in(const Box& box, KindId k, const Instance* notme,
                          std::vector<Instance*>& out) {
    if (box.empty()) return;
    visit_candidates(box, k, notme, [&](Instance* i) {
        if (i->bbox().overlaps(box)) out.push_back(i);
        return false;
    });
}

bool Engine::place_free(const Instance& self, double x, double y) {
    Box b = self.bbox_at(x, y);
    if (b.empty()) return true;
    bool hit = false;
    visit_candidates(b, kAnyKind, &self, [&](Instance* i) {
        if (i->solid && i->bbox().overlaps(b)) hit = true;
        return hit;
    });
    return !hit;
}

Instance* Engine::instance_place(const Instance& self, double x, double y, KindId k) {
    Box b = self.bbox_at(x, y);
    if (b.empty()) return nullptr;
    Instance* found = nullptr;
    visit_candidates(b, k, &self, [&](Instance* i) {
        if (i->bbox().overlaps(b)) found = i;
        return found != nullptr;
    });
    return found;
}

void Engine::instances_place(const Instance& self, double x, double y, KindId k,
                             std::vector<Instance*>& out) {
    instances_in(self.bbox_at(x, y), k, &self, out);
}

Instance* Engine::instance_position(double x, double y, KindId k) {
    Instance* found = nullptr;
    visit_candidates(Box{x, y, x, y}, k, nullptr, [&](Instance* i) {
        if (i->bbox().contains(x, y)) found = i;
        return found != nullptr;
    });
    return found;
}

Instance* Engine::collision_line(double x1, double y1, double x2, double y2, KindId k,
                                 const Instance* notme) {
    Box area{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    Instance* found = nullptr;
    visit_candidates(area, k, notme, [&](Instance* i) {
        if (segment_hits_box(x1, y1, x2, y2, i->bbox())) found = i;
        return found != nullptr;
    });
    return found;
}

Instance* Engine::instance_nearest(double x, double y, KindId k) {
    Instance* best = nullptr;
    double bd = 0;
    for (Instance* i : list(k)) {
        double d = std::hypot(i->x - x, i->y - y);
        if (!best || d < bd) {
            best = i;
            bd = d;
        }
    }
    return best;
}

double Engine::distance_to_object(const Instance& a, const Instance& b) {
    const Box& p = a.bbox();
    const Box& q = b.bbox();
    Box pa = p.empty() ? Box{a.x, a.y, a.x, a.y} : p;
    Box qb = q.empty() ? Box{b.x, b.y, b.x, b.y} : q;
    return pa.gap(qb);
}

double Engine::distance_to_point(const Instance& a, double x, double y) {
    const Box& p = a.bbox();
    Box pa = p.empty() ? Box{a.x, a.y, a.x, a.y} : p;
    return pa.gap(Box{x, y, x, y});
}

bool Engine::overlaps(const Instance& a, const Instance& b) { return a.bbox().overlaps(b.bbox()); }

void Engine::move_contact_solid_down(Instance& self, double maxdist) {
    if (maxdist <= 0 || !place_free(self, self.x, self.y)) return;
    Box b = self.bbox();
    if (b.empty()) {
        self.y += maxdist;
        return;
    }
    Box area{b.l, b.b, b.r, b.b + maxdist};
    double best = maxdist;
    visit_candidates(area, kAnyKind, &self, [&](Instance* i) {
        if (!i->solid) return false;
        const Box& o = i->bbox();
        if (o.empty() || !(o.l < b.r && b.l < o.r)) return false;
        if (o.t >= b.b) best = std::min(best, o.t - b.b);
        return false;
    });
    if (best > 0) self.y += best;
}

// ---- activation ---------------------------------------------------------------------------

void Engine::set_active(Instance& inst, bool on) {
    if (!inst.alive() || inst.active_ == on) return;
    inst.active_ = on;
    if (on) newly_active_.push_back(&inst);
    active_dirty_ = true;
}

void Engine::refresh_active() {
    if (!active_dirty_) return;
    active_dirty_ = false;
    auto gone = [](Instance* i) {
        if (i->alive() && i->active()) return false;
        i->in_active_list_ = false;
        return true;
    };
    active_.erase(std::remove_if(active_.begin(), active_.end(), gone), active_.end());
    std::vector<Instance*> add;
    for (Instance* i : newly_active_)
        if (i->alive() && i->active() && !i->in_active_list_) {
            i->in_active_list_ = true;
            add.push_back(i);
        }
    newly_active_.clear();
    if (add.empty()) return;
    std::sort(add.begin(), add.end(), by_seq);
    std::vector<Instance*> merged;
    merged.reserve(active_.size() + add.size());
    std::merge(active_.begin(), active_.end(), add.begin(), add.end(), std::back_inserter(merged), by_seq);
    active_.swap(merged);
}

void Engine::deactivate_all(const Instance* except) {
    refresh_active();
    for (Instance* i : active_)
        if (i != except) set_active(*i, false);
}

void Engine::deactivate_kind(KindId k) {
    for (Instance* i : list(k)) set_active(*i, false);
}

void Engine::activate_kind(KindId k) {
    for (Instance* i : list_all(k)) set_active(*i, true);
}

void Engine::activate_region(double left, double top, double width, double height) {
    flush_grid();
    Box area{left, top, left + width, top + height};
    ++stamp_;
    std::vector<Instance*> hits;
    grid_.visit(area, [&](Instance* i) {
        if (i->stamp_ == stamp_) return;
        i->stamp_ = stamp_;
        if (i->alive() && !i->active() && i->activation_box().touches(area)) hits.push_back(i);
    });
    for (Instance* i : hits) set_active(*i, true);
}

int Engine::active_count() const {
    int n = 0;
    for (const auto& i : all_)
        if (i->alive() && i->active()) ++n;
    return n;
}

}  // namespace qm
