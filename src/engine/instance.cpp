/*
 * Keeps the collision box as a cache that is filled on demand. A change to a tracked field drops
 * it and tells the engine, and the next bbox() call works it out again. Until an engine is
 * attached, boxes come out empty, the frame count is 0 and drawing does nothing.
 */
#include "engine/instance.hpp"

#include <algorithm>

#include "engine/engine.hpp"

namespace qm {

Instance::Instance() = default;

void Instance::box_changed() {
    box_valid_ = false;
    if (engine_) engine_->box_changed(*this);
}

Box Instance::bbox_at(double px, double py) const {
    if (!engine_) return Box{};
    const SpriteInfo* s = engine_->sprites.get(mask_sprite());
    if (!s) return Box{};
    return s->box_at(px, py, image_xscale, image_yscale);
}

const Box& Instance::bbox() const {
    if (!box_valid_) {
        box_ = bbox_at(x, y);
        box_valid_ = true;
    }
    return box_;
}

Box Instance::activation_box() const {
    const Box& b = bbox();
    if (!b.empty()) return b;
    // Zero-sized, but at a real position, so a region test still has a point to work with.
    return Box{x, y, x, y};
}

int Instance::frame_count() const {
    return engine_ ? engine_->sprites.frames(sprite_index) : 0;
}

void Instance::on_draw() {
    draw_self();
}

void Instance::draw_self(double dy) {
    if (!engine_ || sprite_index < 0) return;
    engine_->draw.sprite(sprite_index, image_index, x, y + dy, image_xscale, image_yscale,
                         image_angle, image_blend, image_alpha);
}

const std::vector<KindId>& Instance::collision_partners() const {
    static const std::vector<KindId> none;
    return none;
}

}  // namespace qm
