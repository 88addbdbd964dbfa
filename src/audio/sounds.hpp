// The ten sounds, their two volume groups and the rules that start, stop, pause and resume
// them. Effects start only when fx_volume > 0, ambient tracks only when ambience_volume > 0
// (except the crickets of the Ambient button).
#pragma once

#include "frame/game.hpp"

namespace qm {

enum SoundName : SoundId {
    snd_eat,
    snd_land,
    snd_music,
    snd_wind,
    snd_pick_up,
    snd_bee,
    snd_crickets,
    snd_intro_bug,
    snd_intro_lauph,
    snd_intro_lift_up,
    kSoundCount
};
const char* sound_name(SoundId id);
bool is_ambience(SoundId id);

// Every placed sound: reference distance 100, maximum distance 300, falloff factor 1.
inline constexpr double kSoundReference = 100;
inline constexpr double kSoundMaximum = 300;
inline constexpr double kSoundFalloff = 1;

// Hands every sound file to the audio backend.
void load_sounds(Game& game);
// Gains of the ambience group and of the effects group from the two volumes.
void set_volume(Game& game);

// An effect (gated by fx_volume), once or looping; placed in the world or not.
void play_effect(Game& game, SoundId id, bool loop = false);
void play_effect_at(Game& game, SoundId id, double x, double y, bool loop = false);
// An ambient track, looping (gated by ambience_volume).
void start_ambience(Game& game, SoundId id);

// The ambient-track rules.
void ambience_menu_created(Game& game);                  // a menu screen's creation
void ambience_menu_background(Game& game);               // the idle hero's room start
void ambience_menu_background(Game& game, RoomId room);  // the same for a given room
void ambience_pause(Game& game);                         // pause: music, wind, crickets
void ambience_resume(Game& game);                        // resume the three
void ambience_quit_to_menu(Game& game);                  // music resumed before the menu
void ambience_ending(Game& game);                        // the cocoon
// The settings buttons: cycle the volume 0, 0.1, ... 1, 0, store it and apply it.
void ambient_button(Game& game);
void sound_button(Game& game);

}  // namespace qm
