// Audio for the headless machine: plays nothing, but remembers every call and keeps each
// sound's instances as a real mixer would (playing or paused, looping, where they were
// placed). A sound that does not loop ends after its real length, read from its Ogg header,
// as update() advances time. Needs no audio device.
#pragma once

#include <string>
#include <vector>

#include "engine/audio.hpp"

namespace qm {

class RecordingAudio final : public Audio {
  public:
    struct Instance {
        bool paused = false;
        bool loop = false;
        bool placed = false;
        double x = 0, y = 0, z = 0;
        double reference = 0, maximum = 0, falloff = 0;
        double remaining = 0;  // seconds left for one that does not loop
    };

    bool load(const SoundFile& file) override;
    void play(SoundId sound, double priority, bool loop) override;
    void play_at(SoundId sound, double x, double y, double z, double reference, double maximum,
                 double falloff, bool loop, double priority) override;
    bool is_playing(SoundId sound) override;
    void set_gain(SoundId sound, double gain, double fade_ms) override;
    void stop(SoundId sound) override;
    void pause(SoundId sound) override;
    void resume(SoundId sound) override;
    void stop_all() override;
    void listener_position(double x, double y, double z) override;
    void listener_orientation(double fx, double fy, double fz, double ux, double uy,
                              double uz) override;
    void use_linear_distance_model() override;
    void update(double frame_seconds) override;
    SoundState state(SoundId sound) override;

    // Every call but the queries and update(), in order, e.g. "play music loop",
    // "play_at eat 120 340 0 ref 100 max 300 falloff 1 once", "set_gain wind 0.5".
    const std::vector<std::string>& calls() const { return calls_; }
    void clear_calls() { calls_.clear(); }
    // How many recorded calls start with `prefix` (e.g. "play crickets").
    int count_calls(const std::string& prefix) const;
    const std::vector<Instance>& instances(SoundId sound) const;
    bool loaded(SoundId sound) const;
    double length(SoundId sound) const;  // seconds, 0 when not loaded
    double listener_x = 0, listener_y = 0, listener_z = 0;
    bool linear_distance = false;

  private:
    struct Sound {
        std::string name;
        bool loaded = false;
        double length = 0;
        double gain = 1;
        std::vector<Instance> instances;
    };
    Sound* find(SoundId sound);
    Sound& slot(SoundId sound);
    std::string label(SoundId sound) const;
    void start(SoundId sound, Instance inst, std::string call);

    std::vector<Sound> sounds_;
    std::vector<std::string> calls_;
};

}  // namespace qm
