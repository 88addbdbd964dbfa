// The game's audio on OpenAL Soft. Every sound but the streamed ones is decoded once into one
// buffer; a streamed sound (the music) decodes as it plays, into a few queued buffers that
// update() refills. Sounds play on a fixed pool of sources; when the pool is full a new sound
// takes the source of the oldest one-shot (then of the oldest placed loop), never that of an
// ambient track (a loop that is not placed). Without an audio device everything still works
// and nothing is heard; one line on stderr says so.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio.hpp"

struct stb_vorbis;

namespace qm {

class OpenAlAudio final : public Audio {
  public:
    static constexpr int kDefaultSources = 32;
    // decode_when_played: a sound's file is read (and decoded) when the sound is first played
    // instead of when it is loaded (the browser, where nothing decodes in the background,
    // start-up must be quick and most sounds arrive after the intro has started).
    explicit OpenAlAudio(int sources = kDefaultSources, bool decode_when_played = false);
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    // False when no audio device could be opened: the game runs silently.
    bool has_device() const { return context_ != nullptr; }
    int source_count() const { return static_cast<int>(voices_.size()); }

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

  private:
    static constexpr int kStreamBuffers = 4;
    static constexpr int kStreamFrames = 8192;  // per buffer: about 0.19 s at 44.1 kHz

    struct Sound {
        std::string name, path;
        bool loaded = false;
        bool stream = false;
        int channels = 0, rate = 0;
        unsigned buffer = 0;       // the whole sound
        unsigned mono_buffer = 0;  // its mono mix, for placing a stereo sound
        double gain = 1;
    };
    struct Voice {
        unsigned source = 0;
        SoundId sound = -1;  // -1: free
        bool loop = false;
        bool placed = false;
        bool paused = false;
        std::uint64_t started = 0;  // order of starting, for stealing the oldest
        // streaming
        stb_vorbis* decoder = nullptr;
        std::array<unsigned, kStreamBuffers> buffers{};
        bool decoder_done = false;  // a one-shot stream has handed over its last samples
    };

    Sound* sound(SoundId id);
    // The sound, decoded now if it is not yet; nullptr when it cannot play.
    Sound* playable(SoundId id);
    bool decode(Sound& s);
    bool read_header(Sound& s);
    Voice* acquire();
    bool alive(Voice& v);
    void release(Voice& v);
    void start(Voice& v, SoundId id, Sound& s, bool loop, bool placed);
    int fill(Voice& v, const Sound& s, unsigned buffer);
    void feed(Voice& v, const Sound& s);
    void unload(Sound& s);

    // ALCdevice and ALCcontext; their struct names differ between OpenAL Soft versions
    void* device_ = nullptr;
    void* context_ = nullptr;
    std::vector<Sound> sounds_;
    std::vector<Voice> voices_;
    std::vector<short> scratch_;
    std::uint64_t starts_ = 0;
    bool decode_when_played_ = false;
};

}  // namespace qm
