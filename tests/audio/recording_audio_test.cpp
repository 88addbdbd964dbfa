// The recording backend keeps instances the way a mixer would, without any device.
#include "platform/headless/recording_audio.hpp"

#include <gtest/gtest.h>

#include "audio/sounds.hpp"

namespace qm {
namespace {

SoundFile content_sound(SoundId id) {
    SoundFile f;
    f.id = id;
    f.name = sound_name(id);
    f.path = std::string(QUILLMOOR_CONTENT_DIR) + "/sounds/" + f.name + ".ogg";
    return f;
}

TEST(RecordingAudio, OneShotEndsAfterItsRealLength) {
    RecordingAudio a;
    ASSERT_TRUE(a.load(content_sound(snd_land)));
    double len = a.length(snd_land);
    // A length near zero would let the loop below pass without showing anything.
    ASSERT_GT(len, 0.05);
    a.play(snd_land, 1, false);
    a.play(snd_land, 1, false);
    EXPECT_EQ(a.state(snd_land).playing, 2);
    int frames = 0;
    // The cap, some 167 s of game time, turns an instance that never ends into a failure instead
    // of a hang.
    while (a.is_playing(snd_land) && frames < 10000) {
        a.update(1.0 / 60);
        ++frames;
    }
    // The sound ends on the first step that reaches its length, so the count is at most one frame
    // over: 0.26 s takes 16 frames, or 0.267 s.
    EXPECT_NEAR(frames / 60.0, len, 1.0 / 60 + 1e-9);
}

TEST(RecordingAudio, PausedAndLoopingInstancesDoNotRunOut) {
    RecordingAudio a;
    ASSERT_TRUE(a.load(content_sound(snd_eat)));
    ASSERT_TRUE(a.load(content_sound(snd_bee)));
    a.play_at(snd_bee, 5, 6, 0, 100, 300, 1, true, 1);
    a.play(snd_eat, 1, false);
    a.pause(snd_eat);
    // Ten seconds of steps. The effect must be shorter than that, or its end after the resume
    // would not show.
    for (int i = 0; i < 600; ++i) a.update(1.0 / 60);
    EXPECT_EQ(a.state(snd_bee).playing, 1);
    EXPECT_EQ(a.instances(snd_bee).at(0).x, 5);
    EXPECT_EQ(a.state(snd_eat).paused, 1);
    EXPECT_TRUE(a.is_playing(snd_eat));
    a.resume(snd_eat);
    for (int i = 0; i < 600; ++i) a.update(1.0 / 60);
    EXPECT_FALSE(a.is_playing(snd_eat));
    a.stop_all();
    EXPECT_FALSE(a.is_playing(snd_bee));
}

TEST(RecordingAudio, BadFileIsReportedAndNeverPlays) {
    RecordingAudio a;
    SoundFile f{snd_wind, "wind", std::string(QUILLMOOR_TEST_DIR) + "/audio/no_such.ogg", false};
    testing::internal::CaptureStderr();
    EXPECT_FALSE(a.load(f));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no_such.ogg"), std::string::npos);
    a.play(snd_wind, 1, true);
    // Neither 42 nor -3 is a loaded sound. Such calls must be harmless, yet they are still logged,
    // with the bare number in place of a name.
    a.play(42, 1, false);
    a.stop(-3);
    EXPECT_FALSE(a.is_playing(snd_wind));
    EXPECT_EQ(a.calls().back(), "stop #-3");
}

}  // namespace
}  // namespace qm
