// The menu button: its grid and hit rectangle, arming and firing in both modes, greyed-out
// buttons, the settings' volume, fullscreen and erase buttons.
#include <gtest/gtest.h>

#include "menu_test.hpp"

namespace qm {
namespace {

using test::MenuGame;

TEST(MenuButton, LayoutAndStrictHitRectangle) {
    MenuGame t;
    t.open(room_main_menu);
    t.frames(1);
    Button* credits = t.button("Credits");  // column 1, row 4
    ASSERT_NE(credits, nullptr);
    EXPECT_DOUBLE_EQ(credits->centre_x(), 683 + 136);
    EXPECT_DOUBLE_EQ(credits->pos_y, 96 + 320);
    EXPECT_DOUBLE_EQ(t.button("Tutorial")->centre_x(), 683 - 136);
    struct Case {
        double dx, dy;
        bool over;
    } cases[] = {{0, 0, true},     {127.9, 31.9, true}, {-127.9, -31.9, true}, {128, 0, false},
                 {-128, 0, false}, {0, 32, false},      {0, -32, false},       {200, 0, false}};
    for (const Case& c : cases) {
        t.put_cursor(credits->centre_x() + c.dx, credits->pos_y + c.dy);
        EXPECT_EQ(credits->cursor_over(), c.over) << c.dx << "," << c.dy;
    }
}

// Mouse mode: the release alone fires the button under the pointer, wherever the press began.
TEST(MenuButton, PressOnOneReleaseOnAnotherWithTheMouse) {
    MenuGame t;
    t.open(room_main_menu);
    t.frames(1);
    Button* settings = t.button("Settings");
    Button* credits = t.button("Credits");
    t.mouse_move(settings->centre_x(), settings->pos_y);
    t.mouse_down();
    t.frames(3);
    t.mouse_move(credits->centre_x(), credits->pos_y);
    t.frames(2);
    t.mouse_up();
    t.frames(1);
    EXPECT_EQ(t.eng().room(), room_credits);
}

// Cursor mode: Enter over "Settings", the cursor moved to "Credits" while held, released there.
TEST(MenuButton, PressOnOneReleaseOnAnotherWithTheCursor) {
    MenuGame t;
    t.open(room_main_menu);
    t.frames(1);
    t.g().mouse_mode = 1;
    Button* settings = t.button("Settings");
    Button* credits = t.button("Credits");
    t.put_cursor(settings->centre_x(), settings->pos_y);
    t.key_down("Enter");
    t.frames(1);
    t.key_down("Down");  // the cursor walks down two rows, 8 px a frame
    t.frames(20);
    t.key_up("Down");
    t.frames(1);
    EXPECT_TRUE(credits->cursor_over());
    t.key_up("Enter");
    t.frames(1);
    EXPECT_EQ(t.eng().room(), room_credits);
}

TEST(MenuButton, CursorModeNeedsAConfirmPressWhileActive) {
    MenuGame t;
    t.open(room_main_menu);
    t.frames(1);
    t.g().mouse_mode = 1;
    Button* stats = t.button("Stats");
    // Confirm over nothing: nothing happens.
    t.put_cursor(683, 700);
    t.tap_key("Space");
    EXPECT_EQ(t.eng().room(), room_main_menu);
    t.put_cursor(stats->centre_x(), stats->pos_y);
    t.tap_key("Z");
    EXPECT_EQ(t.eng().room(), room_stats) << "Z confirms a button";
}

// A confirm key held from before the screen opened does not fire on its release: the press
// has to happen while the button is there and active.
TEST(MenuButton, AReleaseWithoutAPressDoesNothingInCursorMode) {
    MenuGame t;
    t.open(room_main_menu);
    t.frames(1);
    t.g().mouse_mode = 1;
    t.put_cursor(683, 700);
    t.key_down("Enter");
    t.frames(1);
    t.eng().goto_room(room_credits);
    t.frames(2);
    Button* back = t.button("Back");
    t.put_cursor(back->centre_x(), back->pos_y);
    t.key_up("Enter");
    t.frames(2);
    EXPECT_EQ(t.eng().room(), room_credits);
    // The same for a dialog's button: Space pressed in the frame that opens the dialog, before
    // its buttons exist, and released over "Delete".
    MenuGame u;
    u.open(room_settings);
    u.frames(1);
    u.g().mouse_mode = 1;
    Button* all = u.button("Erase All");
    u.put_cursor(all->centre_x(), all->pos_y);
    u.key_down("Enter");
    u.frames(1);
    u.key_up("Enter");
    u.key_down("Space");
    u.frames(2);
    Button* del = u.button("Delete");
    ASSERT_NE(del, nullptr);
    u.put_cursor(del->centre_x(), del->pos_y);
    u.key_up("Space");
    u.frames(3);
    EXPECT_NE(u.dialog(), nullptr) << "Delete did not fire";
}

TEST(MenuButton, GreyedOutEraseNeverFiresButShowsTheHint) {
    MenuGame t;
    t.open(room_settings);
    t.frames(1);
    Button* erase = t.button("Erase Save 2");
    ASSERT_EQ(erase->disabled, 1) << "save 2 does not exist";
    t.click_button("Erase Save 2");
    t.frames(2);
    EXPECT_EQ(t.dialog(), nullptr);
    t.confirm_button("Erase Save 2");
    t.frames(2);
    EXPECT_EQ(t.dialog(), nullptr);
    t.frames(1);
    EXPECT_EQ(t.cursor()->press_it, 1) << "the confirm hint over a greyed-out button";
    t.text.items.clear();
    t.frames(1);
    EXPECT_TRUE(t.text.shows("Space"));
    // Greyed out: drawn translucent.
    for (const auto& l : t.text.texts())
        if (l.text == "Erase Save 2") EXPECT_DOUBLE_EQ(l.alpha, 0.6);
}

// Only a button that would fire lights up under the pointer: not a greyed-out one, and none
// while a question is open.
TEST(MenuButton, OnlyALiveButtonLightsUpUnderThePointer) {
    MenuGame t;
    t.write_save(1, "[General]\nTessbrook.Quillmoor=1\n");
    t.open(room_settings);
    t.frames(1);
    auto label_colour = [&](const std::string& label, double x, double y) {
        t.mouse_move(x, y);
        t.frames(2);
        const test::Drawn* d = t.text.find_text(label);
        return d ? d->color : Color{1, 2, 3};
    };
    Button* erase1 = t.button("Erase Save 1");
    Button* erase2 = t.button("Erase Save 2");
    ASSERT_EQ(erase2->disabled, 1);
    EXPECT_EQ(label_colour("Erase Save 1", erase1->centre_x(), erase1->pos_y), kHoverLabel);
    EXPECT_EQ(label_colour("Erase Save 2", erase1->centre_x(), erase1->pos_y), kWhite)
        << "not hovered";
    EXPECT_EQ(label_colour("Erase Save 2", erase2->centre_x(), erase2->pos_y), kWhite)
        << "greyed out";
    t.click_button("Erase Save 1");
    t.frames(3);
    ASSERT_NE(t.dialog(), nullptr);
    EXPECT_EQ(label_colour("Erase Save 1", erase1->centre_x(), erase1->pos_y), kWhite)
        << "behind the question";
}

TEST(MenuButton, AmbientElevenTimesFromSilence) {
    MenuGame t;
    t.write_save(0, "[General]\nLang=1\nambience_volume=0\n");
    t.start_in(room_settings);
    t.frames(1);
    const char* want[] = {"10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "0"};
    for (const char* pct : want) {
        Button* b = t.buttons()[5];
        ASSERT_EQ(b->button_text.rfind("Ambient", 0), 0u);
        t.click_button(b->button_text);
        EXPECT_EQ(b->button_text, std::string("Ambient: ") + pct + "%");
        EXPECT_EQ(b->display_text, std::string("Ambiental: ") + pct + "%");
        EXPECT_NEAR(t.save_number(0, "General", "ambience_volume", -1), std::stod(pct) / 100, 1e-9);
    }
}

TEST(MenuButton, SoundAtFullGoesToSilence) {
    MenuGame t;
    t.open(room_settings);
    t.frames(1);
    t.click_button("Sound: 100%");
    EXPECT_EQ(t.buttons()[6]->button_text, "Sound: 0%");
    EXPECT_EQ(t.g().fx_volume, 0);
    EXPECT_EQ(t.save_number(0, "General", "fx_volume", -1), 0);
    t.click_button("Sound: 0%");
    EXPECT_EQ(t.buttons()[6]->button_text, "Sound: 10%");
}

TEST(MenuButton, FullscreenLabelFollowsTheWindow) {
    MenuGame t;
    t.window().is_fullscreen = true;
    t.write_save(0, "[General]\nLang=1\nFullscreen=1\n");
    t.start_in(room_settings);
    t.frames(1);
    Button* fs = t.buttons()[7];
    EXPECT_EQ(fs->button_text, "Fullscreen: On");
    // The window system leaves fullscreen: the next frame shows it and stores it.
    t.window().is_fullscreen = false;
    t.frames(1);
    EXPECT_EQ(fs->button_text, "Fullscreen: Off");
    EXPECT_EQ(fs->display_text, "Pantalla completa:#Apagado");
    EXPECT_EQ(t.save_number(0, "General", "Fullscreen", -1), 0);
    // Pressing it goes fullscreen again.
    t.click_button("Fullscreen: Off");
    EXPECT_TRUE(t.window().is_fullscreen);
    EXPECT_EQ(fs->button_text, "Fullscreen: On");
    EXPECT_EQ(fs->display_text, "Pantalla completa:#Prendido");
    EXPECT_EQ(t.save_number(0, "General", "Fullscreen", -1), 1);
    t.click_button("Fullscreen: On");
    EXPECT_FALSE(t.window().is_fullscreen);
    EXPECT_EQ(t.save_number(0, "General", "Fullscreen", -1), 0);
}

TEST(MenuButton, ErasingOneSaveFile) {
    MenuGame t;
    t.write_save(2, "[General]\nTessbrook.Quillmoor=1\n");
    t.write_save(3, "[General]\nTessbrook.Quillmoor=1\n");
    t.open(room_settings);
    t.frames(1);
    t.click_button("Erase Save 2");
    t.frames(1);
    t.click_button("Delete");
    EXPECT_TRUE(t.save_exists_on_disk(2)) << "two frames later";
    t.frames(2);
    EXPECT_FALSE(t.save_exists_on_disk(2));
    EXPECT_TRUE(t.save_exists_on_disk(3));
    EXPECT_EQ(t.button("Erase Save 2")->disabled, 1);
    EXPECT_EQ(t.button("Erase Save 3")->disabled, 0);
    EXPECT_EQ(t.dialog(), nullptr);
    EXPECT_EQ(t.button("Delete"), nullptr);
    EXPECT_EQ(t.button("Back")->enabled, 1);
}

// Erase All, then a restart of the program: the language is asked again, the volumes stay.
TEST(MenuButton, EraseAllKeepsOnlyTheVolumes) {
    MenuGame t;
    t.write_save(0, "[General]\nLang=1\nambience_volume=0.4\nfx_volume=0.2\nUnlocked=1\n");
    for (int n : {1, 2, 5, 7, 10, 11})
        t.write_save(n, "[General]\nTessbrook.Quillmoor=1\n[Savefile]\nTotalLeaves=5\n");
    t.start_in(room_settings);
    t.frames(1);
    t.click_button("Erase All");
    t.frames(1);
    EXPECT_EQ(t.dialog()->prompt_text,
              "¿Estás seguro de que quieres#eliminar TODO el progreso del juego?");
    t.click_button("Delete");
    t.frames(2);
    for (int n = 0; n < 12; ++n) EXPECT_EQ(t.save_exists_on_disk(n), n == 0 || n == 7) << n;
    EXPECT_EQ(t.save_number(7, "Savefile", "TutorialComplete", -1), 0);
    EXPECT_EQ(t.save_number(7, "Savefile", "TotalLeaves", -1), -1);
    EXPECT_DOUBLE_EQ(t.save_number(0, "General", "ambience_volume", -1), 0.4);
    EXPECT_DOUBLE_EQ(t.save_number(0, "General", "fx_volume", -1), 0.2);
    EXPECT_EQ(t.save_number(0, "General", "Fullscreen", -1), 0);
    EXPECT_EQ(t.save_number(0, "General", "Lang", -9), -9);
    EXPECT_EQ(t.save_number(0, "General", "Unlocked", -9), -9);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(t.button("Erase Save " + std::to_string(n))->disabled, 1);

    // The next run asks for the language again, with the volumes kept.
    t.eng().restart_program();
    t.frames(1);
    EXPECT_EQ(t.eng().room(), room_intro);
    EXPECT_EQ(t.g().is_spanish, -1);
    EXPECT_DOUBLE_EQ(t.g().ambience_volume, 0.4);
    EXPECT_DOUBLE_EQ(t.g().fx_volume, 0.2);
    EXPECT_NE(t.dialog(), nullptr);
    EXPECT_EQ(t.dialog()->prompt_text, "Language/Idioma");
}

}  // namespace
}  // namespace qm
