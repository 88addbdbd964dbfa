/*
 * Holds the kinds in a table indexed by id and answers group queries from lookups prepared in
 * advance. Each add() fills one slot and then has the ancestor sets and member lists derived again
 * for the whole table. Queries with an unknown id get "?", -1, null or an empty list instead of an
 * error.
 */
#include "engine/kinds.hpp"

#include <stdexcept>

#include "engine/instance.hpp"

namespace qm {

void KindRegistry::add(KindId id, std::string name, KindId parent, Factory factory) {
    if (id < 0 || id >= kMaxKinds) throw std::out_of_range("kind id out of range");
    if (kinds_.size() <= static_cast<std::size_t>(id))
        kinds_.resize(static_cast<std::size_t>(id) + 1);
    Entry& e = kinds_[static_cast<std::size_t>(id)];
    e.registered = true;
    e.name = std::move(name);
    e.parent = parent;
    e.factory = std::move(factory);
    by_name_[e.name] = id;
    // Rebuilding after each registration lets a parent be registered later than its children.
    rebuild();
}

void KindRegistry::rebuild() {
    // Sized to the full id range, so is_a can index it with any id below kMaxKinds, registered or
    // not.
    ancestors_.assign(kMaxKinds, {});
    members_.assign(kinds_.size(), {});
    for (std::size_t k = 0; k < kinds_.size(); ++k) {
        if (!kinds_[k].registered) continue;
        KindId a = static_cast<KindId>(k);
        int guard = 0;
        // Climbs from the kind itself through its parents. If 5 has parent 2 and 2 has parent 0,
        // kind 5 joins the members of 5, 2 and 0. The guard ends the climb when parents form a
        // loop.
        while (a >= 0 && guard++ < kMaxKinds) {
            ancestors_[k].set(static_cast<std::size_t>(a));
            if (static_cast<std::size_t>(a) < members_.size())
                members_[static_cast<std::size_t>(a)].push_back(static_cast<KindId>(k));
            a = static_cast<std::size_t>(a) < kinds_.size()
                    ? kinds_[static_cast<std::size_t>(a)].parent
                    : -1;
        }
    }
}

const std::string& KindRegistry::name(KindId id) const {
    static const std::string unknown = "?";
    return known(id) ? kinds_[static_cast<std::size_t>(id)].name : unknown;
}

KindId KindRegistry::parent(KindId id) const {
    return known(id) ? kinds_[static_cast<std::size_t>(id)].parent : -1;
}

KindId KindRegistry::by_name(const std::string& name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? -1 : it->second;
}

bool KindRegistry::can_make(KindId id) const {
    return known(id) && static_cast<bool>(kinds_[static_cast<std::size_t>(id)].factory);
}

std::unique_ptr<Instance> KindRegistry::make(KindId id) const {
    if (!can_make(id)) return nullptr;
    return kinds_[static_cast<std::size_t>(id)].factory();
}

void KindRegistry::set_sprite(KindId id, SpriteId sprite) {
    if (known(id)) kinds_[static_cast<std::size_t>(id)].sprite = sprite;
}

SpriteId KindRegistry::sprite(KindId id) const {
    return known(id) ? kinds_[static_cast<std::size_t>(id)].sprite : -1;
}

const std::vector<KindId>& KindRegistry::members(KindId group) const {
    static const std::vector<KindId> none;
    if (group < 0 || static_cast<std::size_t>(group) >= members_.size()) return none;
    return members_[static_cast<std::size_t>(group)];
}

}  // namespace qm
