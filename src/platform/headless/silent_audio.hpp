// Audio that plays nothing and remembers nothing.
#pragma once

#include "engine/audio.hpp"

namespace qm {

// Accepts each audio call and keeps no state. load reports success without looking at the file, so
// callers go on as if the sound were ready, yet is_playing stays false and state returns a default
// SoundState even right after play.
class SilentAudio final : public Audio {
  public:
    bool load(const SoundFile&) override { return true; }
    void play(SoundId, double, bool) override {}
    void play_at(SoundId, double, double, double, double, double, double, bool, double) override {}
    bool is_playing(SoundId) override { return false; }
    void set_gain(SoundId, double, double) override {}
    void stop(SoundId) override {}
    void pause(SoundId) override {}
    void resume(SoundId) override {}
    void stop_all() override {}
    void listener_position(double, double, double) override {}
    void listener_orientation(double, double, double, double, double, double) override {}
    void use_linear_distance_model() override {}
    void update(double) override {}
    SoundState state(SoundId) override { return {}; }
};

}  // namespace qm
