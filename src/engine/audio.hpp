// The audio interface the game plays its sounds through. Sounds are numbered by the game's
// catalogue; every operation on a sound acts on all of its playing instances.
#pragma once

#include <string>

#include "engine/types.hpp"

namespace qm {

struct SoundFile {
    SoundId id = -1;
    std::string name;     // the catalogue name, for logs and dumps
    std::string path;     // Ogg Vorbis file
    bool stream = false;  // long music streams instead of decoding whole
};

struct SoundState {
    int playing = 0;  // instances playing (not counting paused ones)
    int paused = 0;   // instances paused
    double gain = 1.0;
};

class Audio {
  public:
    virtual ~Audio() = default;
    // Loads one sound; false (with one line on stderr) when the file cannot be used.
    virtual bool load(const SoundFile& file) = 0;
    virtual void play(SoundId sound, double priority, bool loop) = 0;
    virtual void play_at(SoundId sound, double x, double y, double z, double reference,
                         double maximum, double falloff, bool loop, double priority) = 0;
    // True while any instance of the sound plays (a paused instance counts as playing).
    virtual bool is_playing(SoundId sound) = 0;
    // Gain of the sound, applied at once to every playing instance as well.
    virtual void set_gain(SoundId sound, double gain, double fade_ms) = 0;
    virtual void stop(SoundId sound) = 0;
    virtual void pause(SoundId sound) = 0;
    virtual void resume(SoundId sound) = 0;
    virtual void stop_all() = 0;
    virtual void listener_position(double x, double y, double z) = 0;
    virtual void listener_orientation(double fx, double fy, double fz, double ux, double uy,
                                      double uz) = 0;
    // Linear distance model, clamped to the reference and maximum distances.
    virtual void use_linear_distance_model() = 0;
    // Called once per frame (streaming, finished sources).
    virtual void update(double frame_seconds) = 0;
    virtual SoundState state(SoundId sound) = 0;
};

}  // namespace qm
