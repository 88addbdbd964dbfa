// Activation: switching instances on and off by kind and by region, and the sorted active list.
#include "engine/engine.hpp"

#include <algorithm>
#include <iterator>

namespace qm {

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
