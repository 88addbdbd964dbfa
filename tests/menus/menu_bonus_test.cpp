// The hidden hero in every menu background: pressing it starts the bonus level and unlocks it.
#include <gtest/gtest.h>

#include "audio/sounds.hpp"
#include "menu_test.hpp"

namespace qm {
namespace {

using test::MenuGame;

// A screen point with no button on any menu screen.
constexpr double kFreeX = 250, kFreeY = 400;

void expect_level_started(MenuGame& t, int profile) {
    EXPECT_EQ(the_player_prop(t.game()), nullptr);
    EXPECT_NE(t.first(player), nullptr) << "the prop became the hero";
    EXPECT_NE(t.first(hud), nullptr);
    EXPECT_EQ(t.first(menu_view), nullptr);
    EXPECT_EQ(t.first(button), nullptr);
    EXPECT_EQ(t.first(mouse), nullptr);
    EXPECT_FALSE(t.eng().views[1].visible);
    EXPECT_EQ(t.g().profile, profile);
    EXPECT_EQ(t.save_number(profile, "General", "Unlocked", 0), 1);
}

TEST(HiddenHero, ClickingItStartsTheLevelOfEveryMenu) {
    struct Case {
        RoomId room;
        int profile;
    } cases[] = {{room_main_menu, 0},
                 {room_settings, 5},
                 {room_bonus_levels, 6},
                 {room_credits, 8},
                 {room_stats, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        MenuGame t;
        t.open(c.room);
        t.frames(1);
        ASSERT_NE(t.hero_at(kFreeX, kFreeY), nullptr);
        t.click_at(kFreeX, kFreeY);
        expect_level_started(t, c.profile);
    }
}

// The hit box is 56 × 64 world pixels around the hero, seen at twice its size.
TEST(HiddenHero, HitBoxIsStrict) {
    struct Case {
        double dx, dy;  // screen pixels from the hero
        bool hit;
    } cases[] = {{0, 0, true},   {54, 62, true},  {-54, -62, true}, {56, 0, false},
                 {0, 64, false}, {-56, 0, false}, {0, -64, false}};
    for (const Case& c : cases) {
        MenuGame t;
        t.open(room_credits);
        t.frames(1);
        ASSERT_NE(t.hero_at(kFreeX, kFreeY), nullptr);
        t.click_at(kFreeX + c.dx, kFreeY + c.dy);
        EXPECT_EQ(the_player_prop(t.game()) == nullptr, c.hit) << c.dx << "," << c.dy;
    }
}

// A release that fires a button lying over the hero does not also start the level.
TEST(HiddenHero, AButtonOverTheHeroWins) {
    MenuGame t;
    t.open(room_main_menu);
    t.frames(1);
    Button* lang = t.button("Language");
    ASSERT_NE(t.hero_at(lang->centre_x(), lang->pos_y), nullptr);
    t.click_button("Language");
    t.frames(1);
    EXPECT_EQ(t.first(player), nullptr);
    EXPECT_EQ(t.g().is_spanish, 1) << "the button fired";
    EXPECT_EQ(t.save_number(0, "General", "Unlocked", 0), 0);
}

// In cursor mode Enter (or Space) over the hero starts the level; Z, which confirms buttons,
// does not.
TEST(HiddenHero, EnterStartsItAndZDoesNot) {
    for (const char* key : {"Z", "Enter", "Space"}) {
        MenuGame t;
        t.open(room_stats);
        t.frames(1);
        t.g().mouse_mode = 1;
        ASSERT_NE(t.hero_at(kFreeX, kFreeY), nullptr);
        t.put_cursor(kFreeX, kFreeY);
        t.tap_key(key);
        EXPECT_EQ(the_player_prop(t.game()) == nullptr, std::string(key) != "Z") << key;
    }
}

// Started from the main menu, quitting it from the pause screen opens the bonus-levels menu,
// where "Bonus Level 1" is now there to press.
TEST(HiddenHero, UnlockShowsInTheBonusLevelsMenu) {
    MenuGame t;
    t.open(room_main_menu);
    t.frames(1);
    ASSERT_NE(t.hero_at(kFreeX, kFreeY), nullptr);
    t.click_at(kFreeX, kFreeY);
    ASSERT_NE(t.first(player), nullptr);
    t.eng().goto_room(room_bonus_levels);
    t.frames(2);
    ASSERT_NE(t.button("Bonus Level 1"), nullptr);
    EXPECT_EQ(t.button("Bonus Level 1")->display_text, "Bonus Level 1");
    EXPECT_DOUBLE_EQ(t.button("Bonus Level 1")->text_scale, 0.9);
    EXPECT_NE(t.button("2 (Locked)"), nullptr);
}

bool playing(MenuGame& t, SoundId s) {
    return t.eng().audio().state(s).playing > 0;
}

// Each menu background plays its own track: music in the main menu and the credits, crickets
// in the settings and bonus-levels screens, wind in the stats.
TEST(HiddenHero, EachBackgroundPlaysItsTrack) {
    struct Case {
        RoomId room;
        SoundId track;
    } cases[] = {{room_main_menu, snd_music},
                 {room_settings, snd_crickets},
                 {room_bonus_levels, snd_crickets},
                 {room_credits, snd_music},
                 {room_stats, snd_wind}};
    for (const Case& c : cases) {
        MenuGame t;
        t.open(c.room);
        t.frames(1);
        for (SoundId s : {snd_music, snd_wind, snd_crickets})
            EXPECT_EQ(playing(t, s), s == c.track) << t.room_name() << " " << sound_name(s);
    }
}

TEST(HiddenHero, BonusLevelFiveIsTheWindyStatsLevel) {
    MenuGame t;
    t.write_save(9, "[General]\nUnlocked=1\n");
    t.open(room_bonus_levels);
    t.frames(1);
    t.click_button("Bonus Level 5");
    EXPECT_EQ(t.eng().room(), room_stats);
    EXPECT_TRUE(playing(t, snd_wind));
    EXPECT_FALSE(playing(t, snd_music));
    EXPECT_FALSE(playing(t, snd_crickets));
    EXPECT_NE(t.first(player), nullptr) << "the hero is already playing";
    EXPECT_EQ(t.g().profile, 9);
}

TEST(HiddenHero, StaysIdle) {
    MenuGame t;
    t.open(room_settings);
    t.frames(30);
    PlayerProp* prop = the_player_prop(t.game());
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->image_speed, 0);
    EXPECT_EQ(prop->image_index, 0);
}

}  // namespace
}  // namespace qm
