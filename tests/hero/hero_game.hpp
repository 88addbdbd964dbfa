// A test room played by the real game: started from the intro, entered with a profile, with
// the hero and its HUD at hand.
#pragma once

#include <string>

#include "gameplay/hud.hpp"
#include "gameplay/player.hpp"
#include "support/test_game.hpp"

namespace qm::test {

class HeroGame : public TestGame {
  public:
    // Plays tests/rooms/<map>.tmj as room `as_room` (its own name when empty) with `profile`.
    // `save` (INI text), when given, is the profile's save file before the room is entered.
    // The room has been entered; none of its frames has run.
    explicit HeroGame(const std::string& map, double profile = 2, const std::string& as_room = "",
                      HeadlessOptions options = {}, const std::string& save = "");

    Player& hero();
    Hud& hud();
    // Runs n frames and returns the hero's y after each.
    std::vector<double> trace_y(int n);
    // Holds a key for n frames (down before the first, up after the last).
    void hold(const std::string& key, int n);
    // Presses a key for exactly one frame.
    void tap(const std::string& key) { hold(key, 1); }
    // Plugs a pad into slot 0 and makes it the active one with a press of button B, which
    // does nothing in play (three frames).
    void plug_pad();
    // Every instance of a kind, also inactive ones.
    std::vector<Instance*> all(KindId k) { return eng().list_all(k); }
    RoomId room_id;
};

}  // namespace qm::test
