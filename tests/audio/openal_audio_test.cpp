// The OpenAL Soft backend against the real library. OpenAL Soft reads its configuration once
// per process (from the file named by ALSOFT_CONF), so every scene runs in a child process
// with its own configuration; the wave driver writes what the mixer hears into a WAV file.
#include "platform/openal/openal_audio.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "support/temp_dir.hpp"

namespace qm {
namespace {

// tone() appends the file name directly, so the closing slash has to stay.
const std::string kTones = std::string(QUILLMOOR_TEST_DIR) + "/audio/tones/";

using test::read_file;
using test::TempDir;

// Runs body in a child process whose OpenAL Soft reads `config`; its stderr goes to a file.
// Returns the child's exit code (or -1 when it died) and fills err with what it printed.
int run_scene(const TempDir& dir, const std::string& config, const std::function<int()>& body,
              std::string& err) {
    std::string conf = dir.path + "/alsoft.conf", err_path = dir.path + "/stderr.txt";
    // The temporary stream closes at the end of this statement, so the whole configuration is on
    // disk before the child starts.
    std::ofstream(conf) << config;
    // Empties the stdio buffers before the fork. Text still waiting in them would be copied into
    // the child and printed a second time by its own fflush.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        // Set in the child alone, before body makes the first OpenAL call: the library would not
        // look at a later value, and the test process keeps its own environment.
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        // 90 lies outside the small codes the scenes return, so a failed redirect is not mistaken
        // for a failed step.
        if (!std::freopen(err_path.c_str(), "w", stderr)) _exit(90);
        int code = body();
        std::fflush(nullptr);
        // _exit skips the exit handlers and static destructors copied from the test process. The
        // scene's own OpenAlAudio is a local of body and is already destroyed here, but stdio is
        // not flushed by _exit, hence the fflush before it.
        _exit(code);
    }
    int status = 0;
    // The error file is read only after the child has ended, so its text is complete.
    waitpid(pid, &status, 0);
    err = read_file(err_path);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// ch stays empty unless a 16-bit data chunk was found, even when channels and rate were already
// filled in. All channels hold the same number of samples.
struct Wav {
    int channels = 0, rate = 0;
    std::vector<std::vector<double>> ch;  // per channel, -1..1
};

// Little-endian read; the caller makes sure that four bytes exist at that offset. Each char goes
// through uint8_t so that a byte above 0x7f is not sign-extended, and the top byte is widened
// before its shift so that it cannot run into an int's sign bit. The bytes 44 AC 00 00 give 68 +
// 172 * 256 = 44100.
std::uint32_t le32(const std::string& s, size_t at) {
    return static_cast<std::uint8_t>(s[at]) | static_cast<std::uint8_t>(s[at + 1]) << 8 |
           static_cast<std::uint8_t>(s[at + 2]) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[at + 3])) << 24;
}
std::uint16_t le16(const std::string& s, size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(s[at]) |
                                      static_cast<std::uint8_t>(s[at + 1]) << 8);
}

// 16-bit PCM, plain or extensible.
Wav read_wav(const std::string& path) {
    Wav w;
    std::string s = read_file(path);
    if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0) return w;
    size_t at = 12;
    int bits = 0;
    // Walks the chunks, each a four-letter id, a 32-bit size and the body. Unknown chunks are
    // stepped over, and the loop ends when fewer than 8 bytes remain.
    while (at + 8 <= s.size()) {
        std::string id = s.substr(at, 4);
        size_t size = le32(s, at + 4), body = at + 8;
        // The fields used end at byte 16 of the body, which both the plain and the extensible
        // layout share. The format tag itself is not checked.
        if (id == "fmt " && body + 16 <= s.size()) {
            w.channels = le16(s, body + 2);
            w.rate = static_cast<int>(le32(s, body + 4));
            bits = le16(s, body + 14);
        } else if (id == "data") {
            if (bits != 16 || w.channels < 1) return w;
            // A size of 0, or one that reaches past the file, means everything up to the end of
            // the file, so a header whose size was not filled in can still be read.
            size_t end =
                std::min(s.size(), size == 0 || body + size > s.size() ? s.size() : body + size);
            // A frame cut off at the end is dropped: 10 bytes of stereo make 10 / 4 = 2 frames.
            size_t frames = (end - body) / (2 * w.channels);
            w.ch.assign(w.channels, std::vector<double>(frames));
            // Samples are interleaved: in stereo, channel 1 of frame 3 starts 2 * (3 * 2 + 1) = 14
            // bytes into the body. Dividing by 32768 maps the lowest sample to exactly -1 and the
            // highest to just under 1.
            for (size_t f = 0; f < frames; ++f)
                for (int c = 0; c < w.channels; ++c)
                    w.ch[c][f] =
                        static_cast<std::int16_t>(le16(s, body + 2 * (f * w.channels + c))) /
                        32768.0;
            return w;
        }
        // Chunks are padded to an even length, so a body of 5 bytes takes up 6.
        at = body + size + (size & 1);
    }
    return w;
}

// Amplitude of the sine at hz within [from, from + n) (Hann window).
double amplitude(const std::vector<double>& x, size_t from, size_t n, double hz, int rate) {
    // Correlates the samples with a cosine and a sine at hz. The hypotenuse of the two sums does
    // not depend on the tone's phase, and since a sine of amplitude A gives A / 2 per unit of
    // window weight, the result is doubled. Needs n of at least 2 and from + n within x.
    double re = 0, im = 0, wsum = 0;
    for (size_t i = 0; i < n; ++i) {
        double w = 0.5 - 0.5 * std::cos(2 * M_PI * i / (n - 1));
        double ph = 2 * M_PI * hz * static_cast<double>(from + i) / rate;
        re += x[from + i] * w * std::cos(ph);
        im += x[from + i] * w * std::sin(ph);
        wsum += w;
    }
    return 2 * std::hypot(re, im) / wsum;
}

SoundFile tone(SoundId id, int hz, bool stream = false) {
    return SoundFile{id, "tone_" + std::to_string(hz),
                     kTones + "tone_" + std::to_string(hz) + ".ogg", stream};
}

// Fixes everything the measurements depend on: the 16-bit stereo at 44100 Hz that read_wav and the
// checks expect, plain panning without HRTF, and no limiter or dither to change the levels.
std::string wave_config(const std::string& file) {
    return "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\nfrequency = 44100\n"
           "hrtf = false\nstereo-mode = speakers\nstereo-encoding = panpot\n"
           "output-limiter = false\ndither = false\nperiod_size = 512\n"
           "[wave]\nfile = " +
           file + "\n";
}

// Runs in real time because the library mixes against its own clock. The step passed to update is
// nominal and does not follow the time actually slept.
void play_for(OpenAlAudio& a, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        a.update(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TEST(OpenAlAudio, PlacedSoundsFadeWithDistanceAndPanToTheirSide) {
    TempDir dir;
    std::string wav_path = dir.path + "/out.wav";
    std::string err;
    int code = run_scene(
        dir, wave_config(wav_path),
        [] {
            OpenAlAudio a;
            if (!a.has_device()) return 2;
            if (!a.load(tone(0, 440)) || !a.load(tone(1, 1000)) || !a.load(tone(2, 1700)) ||
                !a.load(tone(3, 2500)))
                return 3;
            // Looks towards smaller y with smaller z as up, which puts larger x on the right, as
            // on the screen.
            a.listener_orientation(0, -1, 0, 0, 0, -1);
            a.listener_position(500, 400, 0);
            a.use_linear_distance_model();
            a.play_at(0, 500, 350, 0, 100, 300, 1, true, 1);  // 50 px ahead: full level
            // Linear fall-off between 100 and 300: 1 - (250 - 100) / (300 - 100) = 0.25.
            a.play_at(1, 500, 150, 0, 100, 300, 1, true, 1);  // 250 px ahead
            a.play_at(2, 500, 100, 0, 100, 300, 1, true, 1);  // 300 px ahead: silent
            a.play_at(3, 650, 400, 0, 100, 300, 1, true, 1);  // 150 px to the right
            a.set_gain(1, 0.8, 0);                            // the group gain, while it plays
            // 0.45 s is about 19800 frames. The measurement needs 13230 of them after the onset,
            // which leaves room for a late start.
            play_for(a, 0.45);
            // A sound faded to nothing by distance must still count as playing.
            return a.is_playing(0) && a.is_playing(2) ? 0 : 4;
        },
        err);
    ASSERT_EQ(code, 0) << err;

    Wav w = read_wav(wav_path);
    ASSERT_EQ(w.channels, 2);
    ASSERT_EQ(w.rate, 44100);
    const auto& left = w.ch[0];
    const auto& right = w.ch[1];
    // Skips the silence written before the first sound. If nothing is ever heard, onset ends at
    // the file's length and the length check below fails.
    size_t onset = 0;
    while (onset < left.size() && std::abs(left[onset]) + std::abs(right[onset]) < 0.01) ++onset;
    // In 0.2 s all four tones complete whole cycles (88, 200, 340 and 500), and they lie hundreds
    // of hertz apart, so the window keeps them from leaking into each other.
    size_t from = onset + 4410, n = 8820;  // 0.2 s, from 0.1 s after the sounds began
    ASSERT_LE(from + n, left.size()) << "only " << left.size() << " frames written";

    for (const auto* x : {&left, &right}) {
        // The 440 Hz tone also lies straight ahead, so dividing by it within the same channel
        // cancels panning and overall level and leaves distance gain times group gain.
        double full = amplitude(*x, from, n, 440, w.rate);
        ASSERT_GT(full, 0.05);
        EXPECT_NEAR(amplitude(*x, from, n, 1000, w.rate) / full, 0.25 * 0.8, 0.02);
        EXPECT_LT(amplitude(*x, from, n, 1700, w.rate) / full, 0.01);
    }
    double side_l = amplitude(left, from, n, 2500, w.rate);
    double side_r = amplitude(right, from, n, 2500, w.rate);
    EXPECT_GT(side_r, 0.05);
    EXPECT_GT(side_r, 3 * side_l);
    // a sound that is not placed is heard the same on both sides
    EXPECT_NEAR(amplitude(left, from, n, 440, w.rate), amplitude(right, from, n, 440, w.rate),
                0.01);
}

TEST(OpenAlAudio, StreamsPausesAndStopsEveryInstance) {
    TempDir dir;
    std::string err;
    int code = run_scene(
        dir, wave_config(dir.path + "/out.wav"),
        [] {
            OpenAlAudio a;
            if (!a.has_device()) return 2;
            if (!a.load(tone(0, 440, true)) || !a.load(tone(1, 1000))) return 3;
            a.play(0, 1, true);
            a.play(1, 1, false);
            a.play(1, 1, false);
            // state counts instances, so a second play of the same id adds one and does not
            // restart the first.
            if (a.state(1).playing != 2) return 4;
            play_for(a, 0.1);
            a.pause(0);
            a.pause(1);
            // Pausing acts on every instance of the id, and a paused sound still answers true to
            // is_playing.
            if (a.state(0).paused != 1 || a.state(1).paused != 2 || !a.is_playing(1)) return 5;
            a.resume(1);
            // Needs the 1000 Hz tone to be shorter than the time played in all, about 1.3 s.
            play_for(a, 1.2);  // the one-shots end, the paused stream stays
            if (a.is_playing(1) || a.state(0).paused != 1) return 6;
            a.resume(0);
            play_for(a, 1.2);  // past the file's end: the stream loops on
            if (a.state(0).playing != 1) return 7;
            a.stop(0);
            return a.is_playing(0) ? 8 : 0;
        },
        err);
    EXPECT_EQ(code, 0) << err;
}

TEST(OpenAlAudio, FullPoolStealsOneShotsButNeverAnAmbientTrack) {
    TempDir dir;
    std::string err;
    int code = run_scene(
        dir, wave_config(dir.path + "/out.wav"),
        [] {
            // Four sources are few enough to fill by hand. What the calls on sounds 0 and 1 differ
            // in is the loop flag, and that is what protects a source from being taken.
            OpenAlAudio a(4);
            if (a.source_count() != 4) return 2;
            if (!a.load(tone(0, 440)) || !a.load(tone(1, 1000)) || !a.load(tone(2, 1700))) return 3;
            a.play(0, 1, true);  // ambient
            a.play(0, 1, true);
            a.play(1, 1, false);
            a.play(1, 1, false);
            a.play(2, 1, false);  // takes the oldest one-shot
            if (a.state(0).playing != 2 || a.state(1).playing != 1 || a.state(2).playing != 1)
                return 4;
            // These two take the last one-shots, one of sound 1 and one of sound 2, so sound 0
            // then holds all four sources.
            a.play(0, 1, true);
            a.play(0, 1, true);
            a.play(1, 1, false);  // every source holds an ambient track: this one is dropped
            return a.state(0).playing == 4 && !a.is_playing(1) ? 0 : 5;
        },
        err);
    EXPECT_EQ(code, 0) << err;
}

TEST(OpenAlAudio, WithoutADeviceTheGameRunsSilentlyAfterOneLine) {
    TempDir dir;
    std::string err;
    // the wave driver without a file name cannot open: no device at all
    int code = run_scene(
        dir, "[general]\ndrivers = wave\n[wave]\nfile =\n",
        [] {
            OpenAlAudio a;
            if (a.has_device()) return 2;
            // Loading must succeed without a device, so that a caller does not take silence for a
            // broken file.
            if (!a.load(tone(0, 440)) || !a.load(tone(1, 1000, true))) return 3;
            a.set_gain(0, 0.5, 0);
            a.listener_orientation(0, -1, 0, 0, 0, -1);
            a.listener_position(1, 2, 0);
            a.use_linear_distance_model();
            a.play(0, 1, true);
            a.play_at(1, 10, 10, 0, 100, 300, 1, false, 1);
            a.pause(0);
            a.resume(0);
            a.update(1.0 / 60);
            a.stop(1);
            a.stop_all();
            return a.is_playing(0) || a.state(0).playing ? 4 : 0;
        },
        err);
    EXPECT_EQ(code, 0) << err;
    // The child's whole stderr is counted, so a line printed by the library itself would fail this
    // too.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("no audio device"), std::string::npos) << err;
}

TEST(OpenAlAudio, BadFilesAreRefusedWithTheirName) {
    TempDir dir;
    std::string err;
    std::string bad = dir.path + "/bad.ogg";
    std::ofstream(bad) << "not a sound";
    int code = run_scene(
        dir, wave_config(dir.path + "/out.wav"),
        [&] {
            OpenAlAudio a;
            if (!a.has_device()) return 2;
            // The same bad file is tried decoded whole and streamed: both must fail at load, not
            // at the first play.
            if (a.load(SoundFile{0, "bad", bad, false})) return 3;
            if (a.load(SoundFile{1, "bad", bad, true})) return 4;
            if (a.load(SoundFile{2, "missing", dir.path + "/missing.ogg", false})) return 5;
            // Playing an id whose load failed must do nothing, placed or not.
            a.play(0, 1, false);
            a.play_at(1, 0, 0, 0, 100, 300, 1, true, 1);
            return a.is_playing(0) || a.is_playing(1) ? 6 : 0;
        },
        err);
    EXPECT_EQ(code, 0) << err;
    EXPECT_NE(err.find("bad.ogg"), std::string::npos) << err;
    EXPECT_NE(err.find("missing.ogg"), std::string::npos) << err;
}

}  // namespace
}  // namespace qm
