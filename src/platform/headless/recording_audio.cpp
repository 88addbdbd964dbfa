/*
 * Imitates a mixer as bookkeeping: requests are appended to calls_ as text, while sounds_, indexed
 * by sound id, holds the instances each sound has. load must succeed before play or play_at can
 * add an instance; both go through start, which gives it the sound's length as time left. update
 * then counts that time down and removes the finished ones, and the queries read what remains.
 */
#include "platform/headless/recording_audio.hpp"

#include <cstdio>
#include <iostream>

#include "platform/openal/vorbis_file.hpp"

namespace qm {

namespace {

std::string num(double v) {
    // Six significant digits without trailing zeros: 120 gives "120" and 0.5 gives "0.5", but
    // 1234567 gives "1.23457e+06".
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// instances() returns a reference, so an unknown id needs an empty list that outlives the call.
const std::vector<RecordingAudio::Instance> kNoInstances;

}  // namespace

// The pointer is into sounds_ and is good only until slot() grows the table.
RecordingAudio::Sound* RecordingAudio::find(SoundId sound) {
    if (sound < 0 || sound >= static_cast<SoundId>(sounds_.size())) return nullptr;
    return &sounds_[sound];
}

// The id must not be negative; callers check that first. Ids skipped by the growth get an entry
// with no name, not loaded and with gain 1.
RecordingAudio::Sound& RecordingAudio::slot(SoundId sound) {
    if (sound >= static_cast<SoundId>(sounds_.size())) sounds_.resize(sound + 1);
    return sounds_[sound];
}

std::string RecordingAudio::label(SoundId sound) const {
    if (sound >= 0 && sound < static_cast<SoundId>(sounds_.size()) && !sounds_[sound].name.empty())
        return sounds_[sound].name;
    return "#" + std::to_string(sound);
}

bool RecordingAudio::load(const SoundFile& file) {
    if (file.id < 0) {
        std::cerr << "Quillmoor: sound \"" << file.name << "\" has no valid id\n";
        return false;
    }
    Sound& s = slot(file.id);
    s.name = file.name;
    // Logged after the name is stored, so the line shows the name rather than "#id", and before
    // the file is opened, so a failed load is logged too.
    calls_.push_back("load " + label(file.id));
    int error = 0;
    stb_vorbis* v = open_vorbis(file.path, &error);
    if (!v) {
        std::cerr << "Quillmoor: cannot read sound " << file.path << " (not an Ogg Vorbis file)\n";
        s.loaded = false;
        return false;
    }
    stb_vorbis_info info = stb_vorbis_get_info(v);
    unsigned samples = stb_vorbis_stream_length_in_samples(v);
    stb_vorbis_close(v);
    // A zero sample rate counts as a failed load, which also keeps the division below from
    // dividing by zero. 88200 samples at 44100 per second give 2 seconds.
    s.loaded = info.sample_rate > 0;
    s.length = s.loaded ? static_cast<double>(samples) / info.sample_rate : 0;
    if (!s.loaded) std::cerr << "Quillmoor: sound " << file.path << " has no sample rate\n";
    return s.loaded;
}

void RecordingAudio::start(SoundId sound, Instance inst, std::string call) {
    Sound* s = find(sound);
    // A play of a sound that is unknown or failed to load still leaves a line, marked "(not
    // loaded)", but adds no instance.
    if (!s || !s->loaded) {
        calls_.push_back(call + " (not loaded)");
        return;
    }
    calls_.push_back(std::move(call));
    inst.remaining = s->length;
    s->instances.push_back(inst);
}

void RecordingAudio::play(SoundId sound, double priority, bool loop) {
    Instance inst;
    inst.loop = loop;
    // A priority of 1 is left out of the line, here and in play_at, so an ordinary call reads
    // "play music loop".
    start(sound, inst,
          "play " + label(sound) + (loop ? " loop" : " once") +
              (priority != 1 ? " priority " + num(priority) : std::string()));
}

void RecordingAudio::play_at(SoundId sound, double x, double y, double z, double reference,
                             double maximum, double falloff, bool loop, double priority) {
    Instance inst;
    inst.loop = loop;
    inst.placed = true;
    inst.x = x;
    inst.y = y;
    inst.z = z;
    inst.reference = reference;
    inst.maximum = maximum;
    inst.falloff = falloff;
    start(sound, inst,
          "play_at " + label(sound) + " " + num(x) + " " + num(y) + " " + num(z) + " ref " +
              num(reference) + " max " + num(maximum) + " falloff " + num(falloff) +
              (loop ? " loop" : " once") +
              (priority != 1 ? " priority " + num(priority) : std::string()));
}

bool RecordingAudio::is_playing(SoundId sound) {
    Sound* s = find(sound);
    // Paused instances count as playing here; state() tells the two apart.
    return s && !s->instances.empty();
}

void RecordingAudio::set_gain(SoundId sound, double gain, double fade_ms) {
    calls_.push_back("set_gain " + label(sound) + " " + num(gain) +
                     (fade_ms != 0 ? " fade " + num(fade_ms) : std::string()));
    // The gain takes its final value at once, whatever the fade. It may be set before the sound is
    // loaded: the entry is made here and load leaves its gain alone.
    if (sound >= 0) slot(sound).gain = gain;
}

void RecordingAudio::stop(SoundId sound) {
    calls_.push_back("stop " + label(sound));
    if (Sound* s = find(sound)) s->instances.clear();
}

void RecordingAudio::pause(SoundId sound) {
    calls_.push_back("pause " + label(sound));
    if (Sound* s = find(sound))
        for (Instance& i : s->instances) i.paused = true;
}

void RecordingAudio::resume(SoundId sound) {
    calls_.push_back("resume " + label(sound));
    if (Sound* s = find(sound))
        for (Instance& i : s->instances) i.paused = false;
}

void RecordingAudio::stop_all() {
    calls_.push_back("stop_all");
    for (Sound& s : sounds_) s.instances.clear();
}

// An unchanged position is skipped only while the last line is itself a listener_position. After
// another call, or after clear_calls, the same position is written again.
void RecordingAudio::listener_position(double x, double y, double z) {
    // The hero moves the listener every frame; only changes are worth a line.
    if (x == listener_x && y == listener_y && z == listener_z && !calls_.empty() &&
        calls_.back().rfind("listener_position", 0) == 0)
        return;
    listener_x = x;
    listener_y = y;
    listener_z = z;
    calls_.push_back("listener_position " + num(x) + " " + num(y) + " " + num(z));
}

void RecordingAudio::listener_orientation(double fx, double fy, double fz, double ux, double uy,
                                          double uz) {
    calls_.push_back("listener_orientation " + num(fx) + " " + num(fy) + " " + num(fz) + " " +
                     num(ux) + " " + num(uy) + " " + num(uz));
}

void RecordingAudio::use_linear_distance_model() {
    linear_distance = true;
    calls_.push_back("use_linear_distance_model");
}

void RecordingAudio::update(double frame_seconds) {
    for (Sound& s : sounds_) {
        std::erase_if(s.instances, [&](Instance& i) {
            // Paused instances lose no time, so a resumed one goes on from where it stopped.
            // Looping ones stay until they are stopped.
            if (i.loop || i.paused) return false;
            i.remaining -= frame_seconds;
            // The small margin absorbs rounding: taking 0.1 from 1.0 ten times leaves about 1e-16
            // instead of 0, which would keep the instance for one update too many.
            return i.remaining <= 1e-9;
        });
    }
}

SoundState RecordingAudio::state(SoundId sound) {
    SoundState st;
    Sound* s = find(sound);
    if (!s) return st;
    st.gain = s->gain;
    for (const Instance& i : s->instances) (i.paused ? st.paused : st.playing)++;
    return st;
}

int RecordingAudio::count_calls(const std::string& prefix) const {
    int n = 0;
    // The prefix must end at a whole word: "play" counts "play eat once" but not "play_at eat",
    // and "play eat" does not count "play eating once".
    for (const std::string& c : calls_)
        if (c.rfind(prefix, 0) == 0 && (c.size() == prefix.size() || c[prefix.size()] == ' ')) ++n;
    return n;
}

const std::vector<RecordingAudio::Instance>& RecordingAudio::instances(SoundId sound) const {
    if (sound < 0 || sound >= static_cast<SoundId>(sounds_.size())) return kNoInstances;
    return sounds_[sound].instances;
}

bool RecordingAudio::loaded(SoundId sound) const {
    return sound >= 0 && sound < static_cast<SoundId>(sounds_.size()) && sounds_[sound].loaded;
}

double RecordingAudio::length(SoundId sound) const {
    // Goes through loaded() because a failed reload leaves the old length in the entry.
    return loaded(sound) ? sounds_[sound].length : 0;
}

}  // namespace qm
