// Scenario helpers for the living world: a real game entering one of the world test rooms
// (tests/rooms/world_*.tmj), with ways to find placed instances.
#pragma once

#include <string>
#include <vector>

#include "support/test_game.hpp"

namespace qm::test {

class WorldGame : public TestGame {
  public:
    // Enters test room `room` (after one frame of the intro); no frame of it has run yet.
    explicit WorldGame(const std::string& room);
    // Enters test room `map` under the name of one of the game's rooms (the sky, the rain and
    // the drops look at which room they are in).
    WorldGame(const std::string& map, RoomId as_room);

    // The placed instance with this number (its Tiled object id); fails the test when none.
    Instance& placed(int number);
    template <class T>
    T& placed_as(int number) {
        return dynamic_cast<T&>(placed(number));
    }
    std::vector<Instance*> all(KindId k) { return eng().list_all(k); }
    int count(KindId k) { return static_cast<int>(all(k).size()); }
};

}  // namespace qm::test
