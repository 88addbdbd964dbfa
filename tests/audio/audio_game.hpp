// A game over the real content whose audio is a RecordingAudio, with its own temporary data
// folder; no room is entered, so each test drives the sound rules directly.
#pragma once

#include <memory>
#include <string>

#include "audio/sounds.hpp"
#include "engine/engine.hpp"
#include "frame/game.hpp"
#include "platform/headless/headless_host.hpp"
#include "platform/headless/recording_audio.hpp"
#include "support/temp_dir.hpp"

namespace qm::test {

class AudioGame {
public:
    AudioGame() {
        files_ = std::make_unique<DiskFileStore>(dir_.path);
        Services s;
        s.renderer = &renderer_;
        s.audio = &audio;
        s.files = files_.get();
        s.host = &host_;
        s.window = &window_;
        s.pads = &pads_;
        engine_ = std::make_unique<Engine>(s);
        game_ = std::make_unique<Game>(*engine_, QUILLMOOR_CONTENT_DIR,
                                       GameOptions{.strict_content = false});
    }

    Game& game() { return *game_; }
    Globals& g() { return game_->g; }
    // Number stored in section "General" of save file 0, or def.
    double stored(const std::string& key, double def) {
        game_->saves.open_savefile(SaveStore::file_name(0));
        double v = game_->saves.read_number("General", key, def);
        game_->saves.close_savefile(0);
        return v;
    }
    int playing(SoundId id) { return audio.state(id).playing; }
    int paused(SoundId id) { return audio.state(id).paused; }
    double gain(SoundId id) { return audio.state(id).gain; }

    RecordingAudio audio;

private:
    TempDir dir_;  // goes last, after the game
    NullRenderer renderer_;
    HeadlessWindow window_;
    HeadlessHost host_;
    HeadlessPads pads_;
    std::unique_ptr<DiskFileStore> files_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Game> game_;
};

}  // namespace qm::test
