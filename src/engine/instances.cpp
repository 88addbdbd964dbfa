// Instances: creating placed and new instances with their settings, destroying, changing
// kind, and looking them up by kind.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/engine.hpp"

namespace qm {

namespace {

// Writes settings into an instance's named fields.
class SettingsWriter final : public FieldVisitor {
  public:
    // Keeps a reference to the list, so the list must outlive the writer. used_ runs parallel to
    // it, one flag per setting.
    explicit SettingsWriter(const std::vector<std::pair<std::string, SettingValue>>& settings)
        : settings_(settings), used_(settings.size(), false) {}
    void field(const char* name, double& v) override {
        // Without a setting of this name v keeps its value. Text goes through atof, so "12px"
        // gives 12 and "abc" gives 0.
        if (const SettingValue* s = find(name))
            v = s->is_number ? s->number : std::atof(s->text.c_str());
    }
    void field(const char* name, std::string& v) override {
        if (const SettingValue* s = find(name)) {
            if (s->is_number) {
                char buf[64];
                // 17 significant digits are enough to read the same double back; 3 is written as
                // "3".
                std::snprintf(buf, sizeof buf, "%.17g", s->number);
                v = buf;
            } else {
                v = s->text;
            }
        }
    }
    // References and lists cannot be set from a level. These overloads skip find(), so a setting
    // with such a name stays unused and is returned as unknown.
    void field(const char*, Ref&) override {}
    void field(const char*, std::vector<double>&) override {}
    void field(const char*, std::vector<std::string>&) override {}
    // Finding a setting also marks it as used. Only the first of two settings with the same name
    // is found; the second ends up among the unknown ones.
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

// Takes ownership and enters the instance in the id, kind and activation lists. kind is used as an
// index, so it must not be negative. The creation handler is left to the caller, which may first
// set more fields.
void Engine::attach(std::unique_ptr<Instance> inst, KindId kind, double x, double y) {
    Instance* i = inst.get();
    // Placed before it reports its box changes: it starts where it is.
    i->x = x;
    i->y = y;
    i->xstart = i->xprevious = x;
    i->ystart = i->yprevious = y;
    i->engine_ = this;
    i->kind_ = kind;
    i->id_ = next_id_++;
    i->seq_ = next_seq_++;
    i->sprite_index = kinds.sprite(kind);
    all_.push_back(std::move(inst));
    by_id_[i->id_] = i;
    if (by_kind_.size() <= static_cast<std::size_t>(kind))
        by_kind_.resize(static_cast<std::size_t>(kind) + 1);
    by_kind_[static_cast<std::size_t>(kind)].push_back(i);
    i->active_ = true;
    newly_active_.push_back(i);
    active_dirty_ = true;
    // Reported explicitly because a kind without a sprite assigns -1, the field's default, and an
    // unchanged tracked field reports nothing.
    box_changed(*i);
}

Instance* Engine::create(KindId kind, double x, double y) {
    auto inst = kinds.make(kind);
    if (!inst) return nullptr;
    Instance* i = inst.get();
    attach(std::move(inst), kind, x, y);
    // Runs after attach so the handler can use engine() and its own id. The handler may destroy
    // the instance, so the one returned is not necessarily alive.
    i->on_create();
    return i;
}

// Turns a level object's rectangle into an origin position and scale. A 32x32 sprite with origin
// (8, 16), on a tile object at (100, 200) sized 64x32, gets scale (2, 1), top 200 - 32 = 168 and
// position (116, 184). With flip_x, x is 100 + 24 * 2 = 148 and the x scale is -2, which covers
// the same area.
Engine::Placement Engine::placement(KindId kind, const PlacedObject& obj) const {
    Placement p;
    p.sprite = kinds.sprite(kind);
    if (obj.is_tile && !obj.tile_sprite.empty()) {
        SpriteId s = sprites.id(obj.tile_sprite);
        // An unknown tile sprite name leaves the kind's own sprite in place.
        if (s >= 0) p.sprite = s;
    }
    p.x = obj.x;
    p.y = obj.y;
    const SpriteInfo* s = sprites.get(p.sprite);
    if (s && !obj.is_point && s->width > 0 && s->height > 0) {
        // A side without a positive size keeps scale 1.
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
    // Groups have a name but no factory. Rejecting them here also means that make() below is not
    // called for a kind it has no factory for.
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
    // Sprite and scale are set before on_create so that the handler sees them as placed.
    i->sprite_index = p.sprite;
    i->image_xscale = p.xscale;
    i->image_yscale = p.yscale;
    i->on_create();
    // Settings come after on_create, so the level's values win over those the handler assigns. An
    // instance destroyed by its handler gets none.
    if (i->alive()) apply_settings(*i, obj.settings);
    return i;
}

// Applies the built-in fields first, then those the kind exposes through visit_fields, and returns
// the names that nothing asked for. For visible and solid, only the exact text "true" counts as
// true.
std::vector<std::string> Engine::apply_settings(
    Instance& inst, const std::vector<std::pair<std::string, SettingValue>>& settings) {
    SettingsWriter w(settings);
    if (const SettingValue* v = w.find("visible"))
        inst.visible = v->is_number ? truthy(v->number) : v->text == "true";
    if (const SettingValue* v = w.find("solid"))
        inst.solid = v->is_number ? truthy(v->number) : v->text == "true";
    if (const SettingValue* v = w.find("depth")) inst.depth = v->number;
    if (const SettingValue* v = w.find("image_index")) inst.image_index = v->number;
    if (const SettingValue* v = w.find("image_speed")) inst.image_speed = v->number;
    if (const SettingValue* v = w.find("image_alpha")) inst.image_alpha = v->number;
    if (const SettingValue* v = w.find("image_angle")) inst.image_angle = v->number;
    if (const SettingValue* v = w.find("image_xscale")) inst.image_xscale = v->number;
    if (const SettingValue* v = w.find("image_yscale")) inst.image_yscale = v->number;
    // A name handled above can still be found again here, so a kind that exposes a field called
    // "depth" receives the value too.
    inst.visit_fields(w);
    std::vector<std::string> unknown;
    for (std::size_t k = 0; k < settings.size(); ++k)
        if (!w.used()[k]) unknown.push_back(settings[k].first);
    return unknown;
}

void Engine::destroy(Instance& inst) {
    if (!inst.alive()) return;
    inst.on_destroy();
    // The handler may already have ended the instance, for instance through change_kind. Going on
    // would put it in removed_ twice.
    if (!inst.alive()) return;
    inst.destroyed_ = true;
    grid_.remove(&inst, inst.cells_);
    by_id_.erase(inst.id_);
    // The object is only flagged and queued here and stays in all_ and by_kind_, which is why the
    // lookups below test alive(). A Ref to it resolves to nothing at once, since its id is gone
    // from by_id_.
    removed_.push_back(&inst);
    active_dirty_ = true;
}

// Builds a new instance with a new id and creation number, so a Ref to the old one no longer
// resolves. Fields that are not copied below, such as speeds and timers, start at the new kind's
// defaults.
Instance* Engine::change_kind(Instance& inst, KindId kind) {
    auto made = kinds.make(kind);
    if (!made) return nullptr;
    Instance* n = made.get();
    attach(std::move(made), kind, inst.x, inst.y);
    n->number = inst.number;
    // attach set the start and previous positions to the current one; the old values are put back
    // before on_create can read them.
    n->xstart = inst.xstart;
    n->ystart = inst.ystart;
    n->xprevious = inst.xprevious;
    n->yprevious = inst.yprevious;
    n->image_xscale = inst.image_xscale.get();
    n->image_yscale = inst.image_yscale.get();
    n->depth = inst.depth;
    if (inst.left_start_ || n->x != n->xstart || n->y != n->ystart) mark_left_start(*n);
    n->on_create();
    // The old instance goes without its destroy event.
    inst.destroyed_ = true;
    grid_.remove(&inst, inst.cells_);
    by_id_.erase(inst.id_);
    removed_.push_back(&inst);
    active_dirty_ = true;
    return n;
}

Instance* Engine::get(Ref r) const {
    auto it = by_id_.find(r.id);
    return it == by_id_.end() ? nullptr : it->second;
}

// Returns a separate vector, so creating instances while walking it does not disturb the walk.
// Inactive instances are included; list() leaves them out.
std::vector<Instance*> Engine::list_all(KindId k) const {
    std::vector<Instance*> out;
    auto add_kind = [&](KindId m) {
        // by_kind_ grows only as far as the highest kind attached, so a kind beyond its end simply
        // has no instances.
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
    // attach appends with rising creation numbers, so one kind's list is already in order; only a
    // merge of several needs sorting.
    if (members.size() > 1) std::sort(out.begin(), out.end(), by_seq);
    return out;
}

std::vector<Instance*> Engine::list(KindId k) const {
    std::vector<Instance*> out = list_all(k);
    out.erase(
        std::remove_if(out.begin(), out.end(), [](const Instance* i) { return !i->active(); }),
        out.end());
    return out;
}

Instance* Engine::first(KindId k) const {
    Instance* best = nullptr;
    // The first live, active entry is the oldest of its kind, so the scan stops there. If two
    // kinds of a group offer numbers 7 and 4, the result is 4.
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

// The flag keeps an instance that is already away from being listed again. The lists are indexed
// by kind and grow on demand.
void Engine::mark_left_start(Instance& inst) {
    if (inst.left_start_ || !inst.alive()) return;
    inst.left_start_ = true;
    auto k = static_cast<std::size_t>(inst.kind());
    if (left_start_.size() <= k) left_start_.resize(k + 1);
    left_start_[k].push_back(&inst);
}

// Clears only the flag; the list entry stays until left_start() prunes it. The comparison is
// exact, so a position off by a fraction still counts as away.
void Engine::back_at_start(Instance& inst) {
    if (inst.x == inst.xstart && inst.y == inst.ystart) inst.left_start_ = false;
}

std::vector<Instance*> Engine::left_start(KindId k) {
    std::vector<Instance*> out;
    for (KindId m : kinds.members(k)) {
        if (m < 0 || static_cast<std::size_t>(m) >= left_start_.size()) continue;
        // Those back at their start leave the list here; one that left again since is in it
        // twice.
        auto& v = left_start_[static_cast<std::size_t>(m)];
        v.erase(std::remove_if(v.begin(), v.end(),
                               [](const Instance* i) { return !i->alive() || !i->left_start_; }),
                v.end());
        // unique drops only neighbouring duplicates, so the sort must come first: A, B, A becomes
        // A, A, B and then A, B.
        std::sort(v.begin(), v.end(), by_seq);
        v.erase(std::unique(v.begin(), v.end()), v.end());
        out.insert(out.end(), v.begin(), v.end());
    }
    std::sort(out.begin(), out.end(), by_seq);
    return out;
}

// Counts live, active instances, the ones list() would return, without building a vector.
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

}  // namespace qm
