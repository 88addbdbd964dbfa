// The sound catalogue's gates, the ambient-track rules and the two volume buttons, played
// against the recording backend.
#include <gtest/gtest.h>

#include <cmath>

#include "audio_game.hpp"

namespace qm::test {
namespace {

TEST(SoundCatalogue, EveryFileLoadsAndMusicStreams) {
    AudioGame t;
    for (SoundId id = 0; id < kSoundCount; ++id) {
        EXPECT_TRUE(t.audio().loaded(id)) << sound_name(id);
        EXPECT_GT(t.audio().length(id), 0.05) << sound_name(id);
    }
    EXPECT_GE(t.audio().length(snd_music), 60);
    EXPECT_GE(t.audio().length(snd_wind), 30);
    EXPECT_GE(t.audio().length(snd_crickets), 30);
}

TEST(SoundCatalogue, SetVolumeGivesEachGroupItsGain) {
    AudioGame t;
    t.g().ambience_volume = 0.3;
    t.g().fx_volume = 0.7;
    set_volume(t.game());
    for (SoundId id = 0; id < kSoundCount; ++id)
        EXPECT_DOUBLE_EQ(t.gain(id), is_ambience(id) ? 0.3 : 0.7) << sound_name(id);
}

TEST(SoundGates, EffectsNeedFxVolumeAndTracksNeedAmbienceVolume) {
    // The last row uses the lowest volume the buttons can set: only zero closes a gate, and each
    // group looks at its own volume.
    struct Case {
        double fx, ambience;
        int effects, tracks;
    } cases[] = {{1, 1, 1, 1}, {0, 1, 0, 1}, {1, 0, 1, 0}, {0, 0, 0, 0}, {0.1, 0.1, 1, 1}};
    for (const Case& c : cases) {
        // A new game for each row, so no instance from the row before is counted.
        AudioGame t;
        t.g().fx_volume = c.fx;
        t.g().ambience_volume = c.ambience;
        play_effect(t.game(), snd_land);
        play_effect_at(t.game(), snd_eat, 10, 20);
        start_ambience(t.game(), snd_wind);
        SCOPED_TRACE(testing::Message() << "fx " << c.fx << " ambience " << c.ambience);
        EXPECT_EQ(t.playing(snd_land), c.effects);
        EXPECT_EQ(t.playing(snd_eat), c.effects);
        EXPECT_EQ(t.playing(snd_wind), c.tracks);
    }
}

TEST(SoundGates, PlacedEffectsUseTheGamesDistances) {
    AudioGame t;
    play_effect_at(t.game(), snd_bee, 400, 250, true);
    // The log line shows the fixed distances behind every placed effect: full level up to 100,
    // silent from 300.
    EXPECT_EQ(t.audio().calls().back(), "play_at bee 400 250 0 ref 100 max 300 falloff 1 loop");
    play_effect(t.game(), snd_pick_up);
    EXPECT_EQ(t.audio().calls().back(), "play pick_up once");
}

TEST(SoundGates, SkippedEffectDoesNotComeBackWhenTheVolumeRises) {
    AudioGame t;
    t.g().fx_volume = 0;
    play_effect(t.game(), snd_intro_lauph);
    // Raises the effects volume from 0 to 0.1. The sound was skipped when it was asked for, not
    // queued, so nothing may start now.
    sound_button(t.game());
    t.audio().update(1.0 / 60);
    EXPECT_FALSE(t.audio().is_playing(snd_intro_lauph));
}

// Rule 1 and 2: the menu screens' tracks.
TEST(AmbientTracks, MenuCreationStartsMusicOnlyWhenItIsNotPlaying) {
    AudioGame t;
    start_ambience(t.game(), snd_crickets);
    start_ambience(t.game(), snd_wind);
    // With no music on, creating a menu stops the other two tracks and starts the music.
    ambience_menu_created(t.game());
    EXPECT_EQ(t.playing(snd_music), 1);
    EXPECT_EQ(t.playing(snd_crickets), 0);
    EXPECT_EQ(t.playing(snd_wind), 0);

    start_ambience(t.game(), snd_crickets);  // with the music already on, nothing changes
    ambience_menu_created(t.game());
    EXPECT_EQ(t.playing(snd_music), 1);
    EXPECT_EQ(t.playing(snd_crickets), 1);
}

TEST(AmbientTracks, SilentMenuStillStopsTheOtherTracks) {
    AudioGame t;
    start_ambience(t.game(), snd_wind);
    // Lowered only after the wind has started, because start_ambience would refuse it at zero.
    t.g().ambience_volume = 0;
    ambience_menu_created(t.game());
    EXPECT_FALSE(t.audio().is_playing(snd_music));
    EXPECT_FALSE(t.audio().is_playing(snd_wind));
}

TEST(AmbientTracks, EachMenuBackgroundHasItsTrack) {
    // The numbers are instances after the background was set, with music playing beforehand. A 1
    // for music therefore means that it was left alone, and a 0 that it was stopped.
    struct Case {
        RoomId room;
        int music, wind, crickets;
    } cases[] = {
        {room_main_menu, 1, 0, 0}, {room_credits, 1, 0, 0},      {room_stats, 0, 1, 0},
        {room_settings, 0, 0, 1},  {room_bonus_levels, 0, 0, 1}, {room_game, 1, 0, 0},
    };
    for (double volume : {1.0, 0.0}) {
        for (const Case& c : cases) {
            AudioGame t;
            // Full volume first so that the music gets going, then the volume under test. At zero
            // the music is still stopped where the room asks for it, but no wind or crickets
            // start.
            t.g().ambience_volume = 1;
            start_ambience(t.game(), snd_music);
            t.g().ambience_volume = volume;
            ambience_menu_background(t.game(), c.room);
            SCOPED_TRACE(testing::Message() << room_file_name(c.room) << " volume " << volume);
            EXPECT_EQ(t.playing(snd_music), c.music);
            EXPECT_EQ(t.playing(snd_wind), volume > 0 ? c.wind : 0);
            EXPECT_EQ(t.playing(snd_crickets), volume > 0 ? c.crickets : 0);
        }
    }
}

TEST(AmbientTracks, SettingsReplacesMusicByCricketsAndBackRestartsTheMusic) {
    AudioGame t;
    ambience_menu_created(t.game());  // main menu
    ambience_menu_background(t.game(), room_main_menu);
    // Creating the settings menu finds the music playing and changes nothing; it is the background
    // call after it that swaps in the crickets. The order of the two calls matters.
    ambience_menu_created(t.game());  // settings
    ambience_menu_background(t.game(), room_settings);
    EXPECT_EQ(t.playing(snd_music), 0);
    EXPECT_EQ(t.playing(snd_crickets), 1);
    // Cleared so that the count below covers the way back alone.
    t.audio().clear_calls();
    ambience_menu_created(t.game());  // back to the main menu
    ambience_menu_background(t.game(), room_main_menu);
    EXPECT_EQ(t.audio().count_calls("play music"), 1);  // a new instance: from its start
    EXPECT_EQ(t.playing(snd_music), 1);
    EXPECT_EQ(t.playing(snd_crickets), 0);
}

// Rules 3 and 4: pause, resume, leaving a paused level.
TEST(AmbientTracks, PauseAndResumeActOnAllThreeTracks) {
    AudioGame t;
    for (SoundId id : {snd_music, snd_wind, snd_crickets}) start_ambience(t.game(), id);
    // An effect that loops is still not an ambient track, so pausing the ambience must leave it
    // running.
    play_effect(t.game(), snd_bee, true);
    ambience_pause(t.game());
    for (SoundId id : {snd_music, snd_wind, snd_crickets}) {
        EXPECT_EQ(t.paused(id), 1) << sound_name(id);
        EXPECT_TRUE(t.audio().is_playing(id)) << "a paused track still counts as playing";
    }
    EXPECT_EQ(t.playing(snd_bee), 1);
    ambience_resume(t.game());
    for (SoundId id : {snd_music, snd_wind, snd_crickets}) EXPECT_EQ(t.playing(id), 1);
}

TEST(AmbientTracks, QuittingAPausedLevelContinuesTheMusic) {
    AudioGame t;
    ambience_menu_created(t.game());
    ambience_pause(t.game());
    ambience_quit_to_menu(t.game());
    t.audio().clear_calls();
    ambience_menu_created(t.game());
    EXPECT_EQ(t.playing(snd_music), 1);
    // No new play call: the paused instance itself goes on, from where it stood.
    EXPECT_EQ(t.audio().count_calls("play music"), 0);
}

TEST(AmbientTracks, QuittingAPausedCricketLevelBringsTheMusic) {
    AudioGame t;
    start_ambience(t.game(), snd_crickets);  // After Hours
    ambience_pause(t.game());
    ambience_quit_to_menu(t.game());
    // Quitting leaves the crickets paused. They go only when the menu is created, which finds no
    // music, stops the other tracks even while paused, and starts it.
    EXPECT_EQ(t.paused(snd_crickets), 1);
    ambience_menu_created(t.game());
    EXPECT_EQ(t.playing(snd_music), 1);
    EXPECT_FALSE(t.audio().is_playing(snd_crickets));
}

// Rule 5: the cocoon.
TEST(AmbientTracks, EndingPlaysMusicAlone) {
    // Music that is already on is kept without a restart, and otherwise started once. At volume
    // zero it is not started, but the other tracks are stopped all the same.
    struct Case {
        bool music_on;
        double volume;
        int music_after, music_starts;
    } cases[] = {{false, 1, 1, 1}, {true, 1, 1, 0}, {false, 0, 0, 0}};
    for (const Case& c : cases) {
        AudioGame t;
        if (c.music_on) start_ambience(t.game(), snd_music);
        start_ambience(t.game(), snd_crickets);
        start_ambience(t.game(), snd_wind);
        t.g().ambience_volume = c.volume;
        t.audio().clear_calls();
        ambience_ending(t.game());
        SCOPED_TRACE(testing::Message() << "music on " << c.music_on << " volume " << c.volume);
        EXPECT_EQ(t.playing(snd_music), c.music_after);
        EXPECT_EQ(t.audio().count_calls("play music"), c.music_starts);
        EXPECT_FALSE(t.audio().is_playing(snd_crickets));
        EXPECT_FALSE(t.audio().is_playing(snd_wind));
    }
}

// Rules 6 and 7: the two volume buttons.
TEST(VolumeButtons, AmbientCyclesFromSilenceThroughEveryTenthBackToSilence) {
    AudioGame t;
    t.g().ambience_volume = 0;
    set_volume(t.game());
    ambient_button(t.game());  // silent settings screen: crickets at 10 %
    EXPECT_EQ(t.playing(snd_crickets), 1);
    EXPECT_NEAR(t.gain(snd_crickets), 0.1, 1e-9);
    EXPECT_NEAR(t.gain(snd_music), 0.1, 1e-9);
    // The default of -1 is no possible volume, so a key that was never written shows up.
    EXPECT_NEAR(t.stored("ambience_volume", -1), 0.1, 1e-9);
    // Each press adds a tenth, and such sums are not exact in a double, hence the tolerance.
    for (int step = 2; step <= 10; ++step) {
        ambient_button(t.game());
        EXPECT_NEAR(t.g().ambience_volume, step / 10.0, 1e-9) << step;
        EXPECT_NEAR(t.stored("ambience_volume", -1), step / 10.0, 1e-9) << step;
        EXPECT_EQ(t.playing(snd_crickets), 1) << "never a second instance";
    }
    ambient_button(t.game());
    // Compared exactly: the wrap must give a true zero, not a small remainder that would still
    // open the volume gates.
    EXPECT_EQ(t.g().ambience_volume, 0);
    EXPECT_EQ(t.stored("ambience_volume", -1), 0);
    EXPECT_FALSE(t.audio().is_playing(snd_crickets));
    EXPECT_EQ(t.gain(snd_crickets), 0);
}

TEST(VolumeButtons, AmbientWrapFromFullKeepsTheMusicAtGainZero) {
    AudioGame t;
    ambience_menu_created(t.game());
    start_ambience(t.game(), snd_crickets);
    // Relies on a new game starting at full volume, so that a single press wraps to zero. The
    // crickets are stopped there, while the music keeps its instance and goes silent through its
    // gain.
    ambient_button(t.game());
    EXPECT_EQ(t.g().ambience_volume, 0);
    EXPECT_EQ(t.playing(snd_music), 1);
    EXPECT_EQ(t.gain(snd_music), 0);
    EXPECT_EQ(t.playing(snd_crickets), 0);
}

TEST(VolumeButtons, SoundCyclesAndStoresTheEffectsVolume) {
    AudioGame t;
    t.g().fx_volume = 0.8;
    t.g().ambience_volume = 0.4;
    // From 0.8 the presses climb to full, wrap to 0 and climb again.
    double expected[] = {0.9, 1.0, 0, 0.1, 0.2};
    for (double e : expected) {
        sound_button(t.game());
        EXPECT_NEAR(t.g().fx_volume, e, 1e-9);
        EXPECT_NEAR(t.stored("fx_volume", -1), e, 1e-9);
        EXPECT_NEAR(t.gain(snd_eat), e, 1e-9);
        // The test never calls set_volume, so the 0.4 on the music shows that a press on the
        // effects button passes on the ambience gain as well.
        EXPECT_NEAR(t.gain(snd_music), 0.4, 1e-9);
    }
    EXPECT_EQ(t.stored("ambience_volume", -1), -1) << "only its own key is written";
}

TEST(VolumeButtons, TenPressesFromZeroReachFullAndTheEleventhWraps) {
    AudioGame t;
    t.g().fx_volume = 0;
    for (int i = 0; i < 10; ++i) sound_button(t.game());
    // Ten additions of 0.1 end at 0.9999999999999999, not 1. The wrap has to accept that as full,
    // or the next press would go on to about 1.1.
    EXPECT_GT(t.g().fx_volume, 0.99);
    EXPECT_EQ(std::lround(t.g().fx_volume * 100), 100);
    sound_button(t.game());
    EXPECT_EQ(t.g().fx_volume, 0);
}

}  // namespace
}  // namespace qm::test
