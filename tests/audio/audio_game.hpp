// A game over the real content on the headless machine, whose audio records what it was
// asked; no room is entered, so each test drives the sound rules directly.
#pragma once

#include <string>

#include "audio/sounds.hpp"
#include "support/test_game.hpp"

namespace qm::test {

class AudioGame : public TestGame {
  public:
    AudioGame() : TestGame(options()) {}

    // Number stored in section "General" of save file 0, or def.
    double stored(const std::string& key, double def) {
        game().saves.open_savefile(SaveStore::file_name(0));
        double v = game().saves.read_number("General", key, def);
        game().saves.close_savefile(0);
        return v;
    }
    int playing(SoundId id) { return audio().state(id).playing; }
    int paused(SoundId id) { return audio().state(id).paused; }
    double gain(SoundId id) { return audio().state(id).gain; }

  private:
    static HeadlessOptions options() {
        HeadlessOptions o;
        o.strict_content = false;
        return o;
    }
};

}  // namespace qm::test
