// Object kinds and their parent groups. The game registers every kind once at start-up with
// its name (the type used in the level files), its parent group and a factory.
#pragma once

#include <bitset>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/types.hpp"

namespace qm {

class Instance;

// A query over "every kind".
inline constexpr KindId kAnyKind = -2;

class KindRegistry {
  public:
    static constexpr int kMaxKinds = 128;
    using Factory = std::function<std::unique_ptr<Instance>()>;

    // Registers kind `id`; a group is a kind without a factory.
    void add(KindId id, std::string name, KindId parent, Factory factory);
    bool known(KindId id) const {
        return id >= 0 && id < static_cast<int>(kinds_.size()) &&
               kinds_[static_cast<std::size_t>(id)].registered;
    }
    const std::string& name(KindId id) const;
    KindId parent(KindId id) const;
    KindId by_name(const std::string& name) const;  // -1 when unknown
    std::unique_ptr<Instance> make(KindId id) const;
    bool can_make(KindId id) const;
    // True when kind is `group` itself or descends from it; kAnyKind matches every kind.
    bool is_a(KindId kind, KindId group) const {
        if (group == kAnyKind) return true;
        if (kind < 0 || group < 0 || kind >= kMaxKinds || group >= kMaxKinds) return false;
        return ancestors_[static_cast<std::size_t>(kind)].test(static_cast<std::size_t>(group));
    }
    // Kinds that are `group` or descend from it.
    const std::vector<KindId>& members(KindId group) const;
    int count() const { return static_cast<int>(kinds_.size()); }
    // The sprite an instance of the kind starts with (before its creation handler runs).
    void set_sprite(KindId id, SpriteId sprite);
    SpriteId sprite(KindId id) const;

  private:
    struct Entry {
        bool registered = false;
        std::string name;
        KindId parent = -1;
        Factory factory;
        SpriteId sprite = -1;
    };
    void rebuild();
    std::vector<Entry> kinds_;
    std::vector<std::bitset<kMaxKinds>> ancestors_;
    std::vector<std::vector<KindId>> members_;
    std::unordered_map<std::string, KindId> by_name_;
};

}  // namespace qm
