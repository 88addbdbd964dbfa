/*
 * Plays sounds through OpenAL on a fixed set of sources, each wrapped in a voice. A sound's id is
 * its index in sounds_; short sounds are decoded whole into buffers their voices share, while each
 * voice playing a stream has its own decoder and buffer queue. A play call finds the sound,
 * acquires a voice, perhaps by ending another, and starts it. update must then be called
 * regularly, as it refills the streams and frees finished voices. Without a device there are no
 * voices, and play calls come to nothing.
 */
#include "platform/openal/openal_audio.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "platform/openal/vorbis_file.hpp"

namespace qm {

namespace {

ALCdevice* dev(void* p) {
    return static_cast<ALCdevice*>(p);
}
ALCcontext* ctx(void* p) {
    return static_cast<ALCcontext*>(p);
}

// Opening a device probes every output system; on a machine without sound they complain on
// stderr at length. The game says it in one line instead, so the probe runs muted.
class MutedStderr {
#ifndef _WIN32
  public:
    // Works on the descriptor, so it silences the whole process, C libraries included. The flush
    // first lets text written earlier reach the real stderr.
    MutedStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY);
        // Muted only if the copy was made, since otherwise there would be no way back. The extra
        // descriptor can be closed below because STDERR_FILENO now refers to /dev/null by itself.
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~MutedStderr() {
        // Anything still buffered from the muted time must go to /dev/null before the real stderr
        // is put back.
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    // A copy would restore and close the same saved descriptor a second time.
    MutedStderr(const MutedStderr&) = delete;
    MutedStderr& operator=(const MutedStderr&) = delete;

  private:
    // Below 0 means that there is nothing to restore.
    int saved_ = -1;
#endif
};

// Takes any count but 1 for stereo; read_header and decode let only 1 and 2 through.
ALenum format_of(int channels) {
    return channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}

}  // namespace

OpenAlAudio::OpenAlAudio(int sources, bool decode_when_played)
    : decode_when_played_(decode_when_played) {
    {
        // The inner block ends the muting before the message about a missing device is printed.
        MutedStderr mute;
        device_ = alcOpenDevice(nullptr);
        if (device_) {
            context_ = alcCreateContext(dev(device_), nullptr);
            // A device without a usable context is closed again, so device_ and context_ are
            // either both set or both null. The other methods therefore test context_ alone.
            if (!context_ || !alcMakeContextCurrent(ctx(context_))) {
                if (context_) alcDestroyContext(ctx(context_));
                context_ = nullptr;
                alcCloseDevice(dev(device_));
                device_ = nullptr;
            }
        }
    }
    if (!context_) {
        std::cerr << "Quillmoor: no audio device; the game runs without sound\n";
        return;
    }
    for (int i = 0; i < sources; ++i) {
        ALuint s = 0;
        // Clears an older error, so that the check below speaks of alGenSources alone.
        alGetError();
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) break;  // the device has fewer sources
        Voice v;
        v.source = s;
        voices_.push_back(v);
    }
    // Room for a full buffer in stereo, and so for mono as well. The voices share it, which works
    // because fill hands its content to OpenAL before it returns.
    scratch_.resize(kStreamFrames * 2);
}

OpenAlAudio::~OpenAlAudio() {
    if (!context_) return;
    // The order matters: voices let go of their buffers, then the sounds delete theirs, and the
    // context goes last because the calls before it need it.
    for (Voice& v : voices_) {
        release(v);
        alDeleteSources(1, &v.source);
    }
    for (Sound& s : sounds_) unload(s);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(ctx(context_));
    alcCloseDevice(dev(device_));
}

// The pointer leads into sounds_, so it must not be kept across load or set_gain, which may
// enlarge the vector and move its elements.
OpenAlAudio::Sound* OpenAlAudio::sound(SoundId id) {
    if (id < 0 || id >= static_cast<SoundId>(sounds_.size()) || !sounds_[id].loaded) return nullptr;
    return &sounds_[id];
}

void OpenAlAudio::unload(Sound& s) {
    // OpenAL refuses to delete a buffer that a source still holds, so voices playing this sound
    // are released first. The gain is left as it is, so a volume set before a load survives it.
    for (Voice& v : voices_)
        if (v.sound >= 0 && &sounds_[v.sound] == &s) release(v);
    if (s.buffer) alDeleteBuffers(1, &s.buffer);
    if (s.mono_buffer) alDeleteBuffers(1, &s.mono_buffer);
    s.buffer = s.mono_buffer = 0;
    s.channels = s.rate = 0;
    s.loaded = false;
}

bool OpenAlAudio::load(const SoundFile& file) {
    if (file.id < 0) {
        std::cerr << "Quillmoor: sound \"" << file.name << "\" has no valid id\n";
        return false;
    }
    // Counts as success, so a machine without sound does not look like one with broken files.
    if (!context_) return true;  // nothing can play; the missing device was reported once
    if (file.id >= static_cast<SoundId>(sounds_.size())) sounds_.resize(file.id + 1);
    Sound& s = sounds_[file.id];
    // Loading an id again ends what is playing of it and drops the old buffers.
    unload(s);
    s.name = file.name;
    s.path = file.path;
    s.stream = file.stream;
    // A bad file shows up at the first play instead. The failed reading then unloads the sound, so
    // later plays stop at sound() without repeating the message.
    if (decode_when_played_) {
        s.loaded = true;  // the file is read when the sound is first played
        return true;
    }
    return file.stream ? read_header(s) : decode(s);
}

// A stream is decoded as it plays: here only its header is read.
bool OpenAlAudio::read_header(Sound& s) {
    int error = 0;
    stb_vorbis* v = open_vorbis(s.path, &error);
    if (!v) {
        std::cerr << "Quillmoor: cannot read sound " << s.path << " (not an Ogg Vorbis file)\n";
        unload(s);
        return false;
    }
    // The info is a plain copy and stays usable after the decoder is closed.
    stb_vorbis_info info = stb_vorbis_get_info(v);
    stb_vorbis_close(v);
    if (info.channels < 1 || info.channels > 2 || info.sample_rate < 1) {
        std::cerr << "Quillmoor: sound " << s.path << " has " << info.channels
                  << " channels; it must be mono or stereo\n";
        unload(s);
        return false;
    }
    s.channels = info.channels;
    s.rate = static_cast<int>(info.sample_rate);
    s.loaded = true;
    return true;
}

bool OpenAlAudio::decode(Sound& s) {
    int channels = 0, rate = 0;
    short* pcm = nullptr;
    int frames = decode_vorbis(s.path, &channels, &rate, &pcm);
    // frames counts samples per channel, so a stereo result holds twice as many shorts.
    if (frames <= 0 || !pcm || channels < 1 || channels > 2 || rate < 1) {
        if (frames > 0 && (channels < 1 || channels > 2))
            std::cerr << "Quillmoor: sound " << s.path << " has " << channels
                      << " channels; it must be mono or stereo\n";
        else
            std::cerr << "Quillmoor: cannot read sound " << s.path << " (not an Ogg Vorbis file)\n";
        std::free(pcm);
        unload(s);
        return false;
    }
    // Errors from before are cleared here, and the one check after the uploads covers both
    // buffers.
    alGetError();
    alGenBuffers(1, &s.buffer);
    // OpenAL copies the samples, so pcm can be freed afterwards. One second of stereo at 44100 is
    // 44100 * 2 * 2 = 176400 bytes.
    alBufferData(s.buffer, format_of(channels), pcm,
                 static_cast<ALsizei>(frames * channels * sizeof(short)), rate);
    if (channels == 2) {
        // OpenAL places only mono sounds in the world: keep a mono mix for play_at
        std::vector<short> mono(frames);
        // The two sides are added as ints, so loud ones do not overflow: 30000 and 20000 give
        // 25000.
        for (int i = 0; i < frames; ++i)
            mono[i] = static_cast<short>((pcm[2 * i] + pcm[2 * i + 1]) / 2);
        alGenBuffers(1, &s.mono_buffer);
        alBufferData(s.mono_buffer, AL_FORMAT_MONO16, mono.data(),
                     static_cast<ALsizei>(frames * sizeof(short)), rate);
    }
    std::free(pcm);
    if (alGetError() != AL_NO_ERROR) {
        std::cerr << "Quillmoor: the audio device refused sound " << s.path << "\n";
        unload(s);
        return false;
    }
    s.channels = channels;
    s.rate = rate;
    s.loaded = true;
    return true;
}

OpenAlAudio::Sound* OpenAlAudio::playable(SoundId id) {
    Sound* s = sound(id);
    if (!s) return nullptr;
    // Does the reading that load put off. Zero channels mark a stream whose header is unread, a
    // zero buffer a sound not yet decoded; after the first success neither test holds and the file
    // is not read again.
    if (s->stream ? s->channels == 0 && !read_header(*s) : !s->buffer && !decode(*s))
        return nullptr;
    return s;
}

// A paused voice counts as alive, as does any state but stopped, so it keeps its source.
bool OpenAlAudio::alive(Voice& v) {
    if (v.sound < 0) return false;
    ALint st = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &st);
    if (st != AL_STOPPED) return true;
    // a stream that ran dry between two updates is still playing: update() restarts it
    return v.decoder && !v.decoder_done;
}

// Does nothing to a voice that is already free, so it may be called twice.
void OpenAlAudio::release(Voice& v) {
    if (v.sound < 0) return;
    alSourceStop(v.source);
    // Empties the queue or detaches the buffer. It has to follow the stop, since a playing source
    // does not accept it, and precede the deletion below, since buffers in use cannot be deleted.
    alSourcei(v.source, AL_BUFFER, 0);
    if (v.decoder) {
        stb_vorbis_close(v.decoder);
        v.decoder = nullptr;
        alDeleteBuffers(kStreamBuffers, v.buffers.data());
        v.buffers.fill(0);
    }
    v.sound = -1;
    v.paused = false;
    v.decoder_done = false;
}

// Returns a free voice, or frees one: the sound that started first among those that play once,
// else the placed loop that started first. With an unplaced loop started as 2, a placed loop as 3
// and a single sound as 7, the single sound goes although it is the youngest.
OpenAlAudio::Voice* OpenAlAudio::acquire() {
    Voice* oldest_once = nullptr;
    Voice* oldest_placed_loop = nullptr;
    for (Voice& v : voices_) {
        if (!alive(v)) {
            release(v);
            return &v;
        }
        if (!v.loop && (!oldest_once || v.started < oldest_once->started)) oldest_once = &v;
        if (v.loop && v.placed && (!oldest_placed_loop || v.started < oldest_placed_loop->started))
            oldest_placed_loop = &v;
    }
    Voice* victim = oldest_once ? oldest_once : oldest_placed_loop;
    if (victim) release(*victim);
    return victim;  // nullptr: every source holds an ambient track
}

// Fills one buffer from the decoder and queues it, returning the frames it got. 0 means that the
// buffer was not queued.
int OpenAlAudio::fill(Voice& v, const Sound& s, unsigned buffer) {
    int got = 0;
    bool rewound = false;
    while (got < kStreamFrames) {
        // The room is given in shorts but the result counts frames, hence the factor of channels
        // here and not in got.
        int n = stb_vorbis_get_samples_short_interleaved(v.decoder, s.channels,
                                                         scratch_.data() + got * s.channels,
                                                         (kStreamFrames - got) * s.channels);
        if (n > 0) {
            got += n;
            rewound = false;
            continue;
        }
        // rewound is cleared whenever samples arrive, so it is still set here only if the start
        // gave nothing. Without it such a file would loop forever.
        if (!v.loop || rewound) {  // the end (or a file that gives nothing even from its start)
            v.decoder_done = true;
            break;
        }
        stb_vorbis_seek_start(v.decoder);  // the loop goes on without a gap
        rewound = true;
    }
    if (got == 0) return 0;
    alBufferData(buffer, format_of(s.channels), scratch_.data(),
                 static_cast<ALsizei>(got * s.channels * sizeof(short)), s.rate);
    alSourceQueueBuffers(v.source, 1, &buffer);
    return got;
}

void OpenAlAudio::feed(Voice& v, const Sound& s) {
    ALint processed = 0;
    alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
    // Each played buffer goes back to the end of the queue with new samples. Once the decoder is
    // done the rest stay put, and release clears them.
    while (processed-- > 0 && !v.decoder_done) {
        ALuint b = 0;
        alSourceUnqueueBuffers(v.source, 1, &b);
        fill(v, s, b);
    }
    ALint st = AL_STOPPED, queued = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &st);
    alGetSourcei(v.source, AL_BUFFERS_QUEUED, &queued);
    // Stopped while the decoder still has samples means that the queue ran out. Queueing alone
    // does not start a stopped source, so it has to be played again.
    if (st == AL_STOPPED && !v.paused && !v.decoder_done) {
        // the stream ran dry (a long frame): refill everything and go on
        alSourcei(v.source, AL_BUFFER, 0);
        for (ALuint b : v.buffers)
            if (!v.decoder_done) fill(v, s, b);
        alSourcePlay(v.source);
    }
}

// Expects a voice fresh from acquire, with nothing attached, and a sound that passed playable.
void OpenAlAudio::start(Voice& v, SoundId id, Sound& s, bool loop, bool placed) {
    v.sound = id;
    v.loop = loop;
    v.placed = placed;
    v.paused = false;
    // A running number and not a time; acquire compares it to find the oldest voice.
    v.started = ++starts_;
    alSourcef(v.source, AL_GAIN, static_cast<ALfloat>(s.gain));
    alSourcef(v.source, AL_PITCH, 1);
    if (s.stream) {
        int error = 0;
        v.decoder = open_vorbis(s.path, &error);
        if (!v.decoder) {
            // Makes the voice free again, as no buffers exist yet that would need release.
            v.sound = -1;
            return;
        }
        v.decoder_done = false;
        // Source looping would repeat the queued pieces and keep them from counting as processed;
        // a stream's loop is made in fill by rewinding.
        alSourcei(v.source, AL_LOOPING, AL_FALSE);
        alSourcei(v.source, AL_BUFFER, 0);
        alGenBuffers(kStreamBuffers, v.buffers.data());
        // A short file may end before all the buffers are used; the rest stay unqueued.
        for (ALuint b : v.buffers)
            if (!v.decoder_done) fill(v, s, b);
    } else {
        // A mono sound has no separate mix, so a placed one falls back to its ordinary buffer.
        ALuint b = placed && s.mono_buffer ? s.mono_buffer : s.buffer;
        alSourcei(v.source, AL_BUFFER, static_cast<ALint>(b));
        alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
    alSourcePlay(v.source);
}

void OpenAlAudio::play(SoundId id, double, bool loop) {
    // Checked before a voice is acquired, so a sound that cannot be read does not cut off another.
    Sound* s = playable(id);
    if (!s) return;
    Voice* v = acquire();
    if (!v) return;
    // heard as it is, wherever the listener is
    alSourcei(v->source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(v->source, AL_POSITION, 0, 0, 0);
    alSourcef(v->source, AL_ROLLOFF_FACTOR, 0);
    start(*v, id, *s, loop, false);
}

void OpenAlAudio::play_at(SoundId id, double x, double y, double z, double reference,
                          double maximum, double falloff, bool loop, double) {
    Sound* s = playable(id);
    if (!s) return;
    Voice* v = acquire();
    if (!v) return;
    // A source keeps its settings from one sound to the next, so this undoes what play may have
    // set on it, just as play resets position and rolloff.
    alSourcei(v->source, AL_SOURCE_RELATIVE, AL_FALSE);
    alSource3f(v->source, AL_POSITION, static_cast<ALfloat>(x), static_cast<ALfloat>(y),
               static_cast<ALfloat>(z));
    alSourcef(v->source, AL_REFERENCE_DISTANCE, static_cast<ALfloat>(reference));
    alSourcef(v->source, AL_MAX_DISTANCE, static_cast<ALfloat>(maximum));
    alSourcef(v->source, AL_ROLLOFF_FACTOR, static_cast<ALfloat>(falloff));
    start(*v, id, *s, loop, true);
}

// Paused voices count as playing here, because alive accepts them.
bool OpenAlAudio::is_playing(SoundId id) {
    for (Voice& v : voices_)
        if (v.sound == id && alive(v)) return true;
    return false;
}

void OpenAlAudio::set_gain(SoundId id, double gain, double) {
    if (id < 0 || !context_) return;
    // A gain may be set before its sound is loaded; the slot is made now, and start reads the gain
    // from it later.
    if (id >= static_cast<SoundId>(sounds_.size())) sounds_.resize(id + 1);
    sounds_[id].gain = gain < 0 ? 0 : gain;
    for (Voice& v : voices_)
        if (v.sound == id) alSourcef(v.source, AL_GAIN, static_cast<ALfloat>(sounds_[id].gain));
}

void OpenAlAudio::stop(SoundId id) {
    for (Voice& v : voices_)
        if (v.sound == id) release(v);
}

void OpenAlAudio::pause(SoundId id) {
    for (Voice& v : voices_) {
        // A finished voice that update has not yet collected is passed over, and so keeps no
        // paused mark.
        if (v.sound != id || v.paused || !alive(v)) continue;
        alSourcePause(v.source);
        v.paused = true;
    }
}

void OpenAlAudio::resume(SoundId id) {
    for (Voice& v : voices_) {
        // only paused ones: playing a source that plays would start it over
        if (v.sound != id || !v.paused) continue;
        v.paused = false;
        // A paused source goes on from where it stopped.
        alSourcePlay(v.source);
    }
}

void OpenAlAudio::stop_all() {
    for (Voice& v : voices_) release(v);
}

void OpenAlAudio::listener_position(double x, double y, double z) {
    if (!context_) return;
    alListener3f(AL_POSITION, static_cast<ALfloat>(x), static_cast<ALfloat>(y),
                 static_cast<ALfloat>(z));
}

void OpenAlAudio::listener_orientation(double fx, double fy, double fz, double ux, double uy,
                                       double uz) {
    if (!context_) return;
    // OpenAL wants the forward vector first and the up vector after it in one array.
    ALfloat o[6] = {static_cast<ALfloat>(fx), static_cast<ALfloat>(fy), static_cast<ALfloat>(fz),
                    static_cast<ALfloat>(ux), static_cast<ALfloat>(uy), static_cast<ALfloat>(uz)};
    alListenerfv(AL_ORIENTATION, o);
}

void OpenAlAudio::use_linear_distance_model() {
    // Volume falls in a straight line between the two distances given to play_at. With reference
    // 10, maximum 110 and falloff 1, a sound at 60 is heard at half its gain.
    if (context_) alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
}

void OpenAlAudio::update(double) {
    for (Voice& v : voices_) {
        if (v.sound < 0) continue;
        if (v.decoder) {
            // Feeding comes before the test below, so a stream that ran dry is restarted first. A
            // paused one needs no new samples.
            if (!v.paused) feed(v, sounds_[v.sound]);
        }
        // A stream whose decoder is done stays until its source has played out the queue and
        // stopped.
        if (!alive(v)) release(v);
    }
}

SoundState OpenAlAudio::state(SoundId id) {
    SoundState st;
    // The gain is reported even when nothing plays; an unknown id leaves the defaults of
    // SoundState.
    if (id >= 0 && id < static_cast<SoundId>(sounds_.size())) st.gain = sounds_[id].gain;
    for (Voice& v : voices_) {
        if (v.sound != id || !alive(v)) continue;
        (v.paused ? st.paused : st.playing)++;
    }
    return st;
}

}  // namespace qm
