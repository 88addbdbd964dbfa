/*
 * Starts a headless game with strict content in a world test room, and finds its live instances by
 * placed number.
 */
#include "world/world_fixture.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace qm::test {

namespace {
HeadlessOptions world_options() {
    HeadlessOptions o;
    o.strict_content = true;
    return o;
}
}  // namespace

WorldGame::WorldGame(const std::string& room) : TestGame(world_options()) {
    start_in(test_room(room));
}

WorldGame::WorldGame(const std::string& map, RoomId as_room) : TestGame(world_options()) {
    test_room(map, room_file_name(as_room));
    start_in(as_room);
}

Instance& WorldGame::placed(int number) {
    for (const auto& i : eng().all())
        if (i->alive() && i->number == number) return *i;
    // ADD_FAILURE only records the failure and carries on; the throw ends the call, since there is
    // no instance to refer to.
    ADD_FAILURE() << "no placed instance " << number;
    throw std::runtime_error("no placed instance " + std::to_string(number));
}

}  // namespace qm::test
