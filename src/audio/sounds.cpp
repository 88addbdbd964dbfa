#include "audio/sounds.hpp"

#include <algorithm>
#include <iterator>

#include "engine/content_files.hpp"

namespace qm {

namespace {

constexpr double kPriority = 1;  // every sound of the game starts with the same priority
// The ambience group; every other sound is an effect.
constexpr SoundId kAmbientTracks[] = {snd_music, snd_wind, snd_crickets};
constexpr double kVolumeStep = 0.1;
// Repeated additions of 0.1 never land exactly on 1, so the wrap tests just below it.
constexpr double kVolumeWrap = 0.99;

// A paused track counts as not playing: a rule that starts a track that is not playing starts
// it afresh, without the paused one left behind (a pause at the end of a level would otherwise
// keep the ending and the menus silent).
bool track_playing(Audio& a, SoundId id) {
    return a.state(id).playing > 0;
}

void restart_track(Game& game, SoundId id) {
    game.eng.audio().stop(id);
    start_ambience(game, id);
}

}  // namespace

const char* sound_name(SoundId id) {
    static const char* names[] = {"eat", "land",     "music",     "wind",        "pick_up",
                                  "bee", "crickets", "intro_bug", "intro_lauph", "intro_lift_up"};
    static_assert(sizeof(names) / sizeof(names[0]) == kSoundCount, "every sound has a name");
    return id >= 0 && id < kSoundCount ? names[id] : "?";
}

bool is_ambience(SoundId id) {
    return std::find(std::begin(kAmbientTracks), std::end(kAmbientTracks), id) !=
           std::end(kAmbientTracks);
}

void load_sounds(Game& game) {
    for (SoundId id = 0; id < kSoundCount; ++id) {
        SoundFile f;
        f.id = id;
        f.name = sound_name(id);
        f.path = game.content_dir + "/sounds/" + f.name + ".ogg";
        f.stream = id == snd_music;
        if (game.checks_content()) check_ogg_vorbis_file(f.path);
        game.eng.audio().load(f);  // a sound that cannot be read stays silent
    }
}

void set_volume(Game& game) {
    for (SoundId id = 0; id < kSoundCount; ++id)
        game.eng.audio().set_gain(id, is_ambience(id) ? game.g.ambience_volume : game.g.fx_volume,
                                  0);
}

void play_effect(Game& game, SoundId id, bool loop) {
    if (game.g.fx_volume > 0) game.eng.audio().play(id, kPriority, loop);
}

void play_effect_at(Game& game, SoundId id, double x, double y, bool loop) {
    if (game.g.fx_volume > 0)
        game.eng.audio().play_at(id, x, y, 0, kSoundReference, kSoundMaximum, kSoundFalloff, loop,
                                 kPriority);
}

void start_ambience(Game& game, SoundId id) {
    if (game.g.ambience_volume > 0) game.eng.audio().play(id, kPriority, true);
}

void ambience_menu_created(Game& game) {
    Audio& a = game.eng.audio();
    if (track_playing(a, snd_music)) return;
    restart_track(game, snd_music);
    a.stop(snd_wind);
    a.stop(snd_crickets);
}

void ambience_menu_background(Game& game) {
    ambience_menu_background(game, game.room());
}

void ambience_menu_background(Game& game, RoomId room) {
    Audio& a = game.eng.audio();
    if (room == room_stats) {
        a.stop(snd_music);
        a.stop(snd_crickets);
        start_ambience(game, snd_wind);
    } else if (room == room_bonus_levels || room == room_settings) {
        a.stop(snd_music);
        a.stop(snd_wind);
        start_ambience(game, snd_crickets);
    }
}

void ambience_pause(Game& game) {
    for (SoundId id : kAmbientTracks) game.eng.audio().pause(id);
}

void ambience_resume(Game& game) {
    for (SoundId id : kAmbientTracks) game.eng.audio().resume(id);
}

void ambience_quit_to_menu(Game& game) {
    game.eng.audio().resume(snd_music);
}

void ambience_ending(Game& game) {
    Audio& a = game.eng.audio();
    a.stop(snd_crickets);
    a.stop(snd_wind);
    if (!track_playing(a, snd_music)) restart_track(game, snd_music);
}

void ambient_button(Game& game) {
    Audio& a = game.eng.audio();
    double& v = game.g.ambience_volume;
    if (v < kVolumeWrap) {
        // The crickets start even from silence: the volume rises right after.
        if (!track_playing(a, snd_crickets)) {
            a.stop(snd_crickets);
            a.play(snd_crickets, kPriority, true);
        }
        v += kVolumeStep;
    } else {
        a.stop(snd_crickets);
        v = 0;
    }
    game.saves.write_setting("ambience_volume", v);
    set_volume(game);
}

void sound_button(Game& game) {
    double& v = game.g.fx_volume;
    v = v < kVolumeWrap ? v + kVolumeStep : 0;
    game.saves.write_setting("fx_volume", v);
    set_volume(game);
}

}  // namespace qm
