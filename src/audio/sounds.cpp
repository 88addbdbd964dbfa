#include "audio/sounds.hpp"

namespace qm {

const char* sound_name(SoundId id) {
    static const char* names[] = {"eat",      "land",     "music",     "wind",        "pick_up",
                                  "bee",      "crickets", "intro_bug", "intro_lauph", "intro_lift_up"};
    return id >= 0 && id < kSoundCount ? names[id] : "?";
}

bool is_ambience(SoundId id) { return id == snd_music || id == snd_wind || id == snd_crickets; }

void load_sounds(Game&) {}
void set_volume(Game&) {}
void play_effect(Game&, SoundId, bool) {}
void play_effect_at(Game&, SoundId, double, double, bool) {}
void start_ambience(Game&, SoundId) {}
void ambience_menu_created(Game&) {}
void ambience_menu_background(Game&) {}
void ambience_pause(Game&) {}
void ambience_resume(Game&) {}
void ambience_quit_to_menu(Game&) {}
void ambience_ending(Game&) {}
void ambient_button(Game&) {}
void sound_button(Game&) {}

}  // namespace qm
