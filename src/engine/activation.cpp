// Activation: switching instances on and off by kind and by region, and the sorted active list.
#include <algorithm>
#include <iterator>

#include "engine/engine.hpp"

namespace qm {

void Engine::set_active(Instance& inst, bool on) {
    if (!inst.alive() || inst.active_ == on) return;
    inst.active_ = on;
    if (on) newly_active_.push_back(&inst);
    active_dirty_ = true;
}

void Engine::refresh_active() {
    if (!active_dirty_ || passes_ > 0) return;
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
    std::merge(active_.begin(), active_.end(), add.begin(), add.end(), std::back_inserter(merged),
               by_seq);
    active_.swap(merged);
}

const std::vector<Instance*>& Engine::active_list() {
    refresh_active();
    return active_;
}

// Every active instance is in the list or waits in newly_active_ (the list may be behind during
// a pass); switching off only clears flags, so neither vector changes here.
void Engine::deactivate_all(const Instance* except) {
    for (Instance* i : active_)
        if (i != except) set_active(*i, false);
    for (Instance* i : newly_active_)
        if (i != except) set_active(*i, false);
}

void Engine::deactivate_kind(KindId k) {
    for (Instance* i : list(k)) set_active(*i, false);
}

void Engine::activate_kind(KindId k) {
    // In any order: the active list sorts what it takes in.
    auto on = [&](KindId m) {
        if (m < 0 || static_cast<std::size_t>(m) >= by_kind_.size()) return;
        for (Instance* i : by_kind_[static_cast<std::size_t>(m)]) set_active(*i, true);
    };
    if (k == kAnyKind) {
        for (const auto& i : all_) set_active(*i, true);
        return;
    }
    for (KindId m : kinds.members(k)) on(m);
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
