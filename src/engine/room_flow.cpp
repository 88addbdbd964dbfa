// Room flow: entering a room from its map, leaving it, and the persistent instances.
#include <algorithm>

#include "engine/engine.hpp"

namespace qm {

// Builds the first room at once instead of queuing it, and is the call that passes true for first,
// so on_game_start runs here.
void Engine::start(RoomId first) {
    first_room_ = first;
    build_room(first, true);
}

// Only records the request. A later call replaces an earlier room, an id out of range is ignored,
// and a pending program restart takes precedence.
void Engine::goto_room(RoomId id) {
    if (id < 0 || static_cast<std::size_t>(id) >= rooms_.size()) return;
    if (pending_ == Pending::restart_program) return;
    pending_ = Pending::room;
    pending_room_ = id;
}

void Engine::restart_room() {
    goto_room(room_);
}

void Engine::restart_program() {
    pending_ = Pending::restart_program;
}

void Engine::build_room(RoomId id, bool first) {
    const RoomData* left = room_data_;
    room_ = id;
    room_data_ = &room_map(id);
    // The backdrops of the room left that this one does not show are let go: a backdrop is
    // megabytes, and each colour scheme has its own.
    if (left && services_.renderer) {
        // (a layer with a fine copy reads its own image only when a view needs it)
        auto used = [&](const std::string& path) {
            return std::any_of(room_data_->image_layers.begin(), room_data_->image_layers.end(),
                               [&](const ImageLayer& l) {
                                   return l.fine_path == path ||
                                          (l.fine_path.empty() && l.image_path == path);
                               });
        };
        for (const ImageLayer& old : left->image_layers)
            for (const std::string* path : {&old.image_path, &old.fine_path}) {
                auto it = images_.find(*path);
                if (path->empty() || it == images_.end() || it->second < 0) continue;
                if (!used(*path)) renderer().release_image(it->second);
            }
    }
    if (services_.renderer) announce_images(*room_data_);
    fine_held_ = true;  // announced: the copies where a layer has one
    fine_other_frames_ = 0;
    retired_maps_.clear();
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
    if (first) each_active([](Instance& i) { i.on_game_start(); });
    for (const std::string& action : room_data_->actions)
        if (room_action) room_action(action);
    each_active([](Instance& i) { i.on_room_start(); });
}

void Engine::leave_room() {
    // The handlers run before the removal, while the room's instances are still present.
    each_active([](Instance& i) { i.on_room_end(); });
    remove_all(true);
}

void Engine::remove_all(bool keep_persistent) {
    for (auto& inst : all_) {
        if (!inst->alive()) continue;
        if (keep_persistent && inst->persistent) continue;
        // Marks the instance and takes it out of the grid and the id index; the object itself
        // stays in all_ and is queued in removed_.
        inst->destroyed_ = true;
        grid_.remove(inst.get(), inst->cells_);
        by_id_.erase(inst->id_);
        removed_.push_back(inst.get());
    }
    active_dirty_ = true;
}

}  // namespace qm
