// The message dialog: its questions in both languages, its option buttons one frame after it
// opens, and how it closes.
#include <gtest/gtest.h>

#include "frame/global_controller.hpp"
#include "gameplay/tutorial_hooks.hpp"
#include "menu_test.hpp"
#include "menus/menu_hooks.hpp"

namespace qm {
namespace {

using test::MenuGame;

TEST(MessageDialog, EraseSaveTwoAsksAndBlocksTheScreen) {
    MenuGame t;
    t.write_save(2, "[General]\nTessbrook.Quillmoor=1\n");
    t.open(room_settings);
    t.frames(1);
    t.click_button("Erase Save 2");
    Message* m = t.dialog();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->prompt_text, "Delete Save File 2#Are you sure?");
    EXPECT_EQ(t.button("Delete"), nullptr) << "the options come one frame later";
    EXPECT_FALSE(t.text.shows("Delete Save File 2")) << "nothing is drawn yet";
    // The option buttons do not exist yet, so this list holds the screen's own buttons only and
    // all of them must be blocked. The block takes hold in the frame of the click, before the
    // dialog is drawn.
    for (Button* b : t.buttons()) EXPECT_EQ(b->enabled, 0) << b->button_text;
    t.frames(1);
    Button* del = t.button("Delete");
    Button* cancel = t.button("Cancel");
    ASSERT_NE(del, nullptr);
    ASSERT_NE(cancel, nullptr);
    // The button carries the number of the save file as text.
    EXPECT_EQ(del->profile_delete, "2");
    EXPECT_DOUBLE_EQ(del->centre_x(), 683 + 136) << "Delete on the right";
    EXPECT_DOUBLE_EQ(cancel->centre_x(), 683 - 136) << "Cancel on the left";
    // The screen here is 1366 x 768, so its centre is (683, 384) and the option row stands at y =
    // 464.
    EXPECT_DOUBLE_EQ(del->pos_y, 384 + 80);
    EXPECT_EQ(del->display_text, "Delete");
    EXPECT_EQ(del->depth, kMessageButtonDepth);
    // Two lines of prompt, and the option labels.
    t.frames(1);
    EXPECT_TRUE(t.text.shows("Delete Save File 2"));
    EXPECT_TRUE(t.text.shows("Are you sure?"));
    EXPECT_TRUE(t.text.shows("Cancel"));
    // Every settings button stays inactive until the dialog closes.
    t.click_button("Back");
    // Gives a room change that was merely delayed the time to show.
    t.frames(1);
    EXPECT_EQ(t.eng().room(), room_settings);
    EXPECT_EQ(t.button("Erase Save 3")->enabled, 0);
}

TEST(MessageDialog, MenuBackClosesItWithoutDeleting) {
    MenuGame t;
    t.write_save(2, "[General]\nTessbrook.Quillmoor=1\n");
    t.open(room_settings);
    t.frames(1);
    t.click_button("Erase Save 2");
    // Lets the option buttons appear first, so that the check for "Delete" below proves they were
    // removed with the dialog.
    t.frames(1);
    t.tap_key("Escape");
    t.frames(1);
    EXPECT_EQ(t.dialog(), nullptr);
    EXPECT_EQ(t.button("Delete"), nullptr);
    // Without a dialog the same key leads from settings to the main menu, so the open dialog has
    // to take the key for itself.
    EXPECT_EQ(t.eng().room(), room_settings) << "only the dialog closes";
    EXPECT_TRUE(t.save_exists_on_disk(2));
    for (Button* b : t.buttons()) EXPECT_EQ(b->enabled, 1);
}

// Closing the tutorial question without an answer forgets its save file: the Tutorial button
// then plays the tutorial alone, back to the main menu.
TEST(MessageDialog, TheTutorialQuestionClosedWithoutAnAnswerStartsNoSaveFile) {
    MenuGame t;
    t.open(room_main_menu);
    t.frames(1);
    // File 3 has no save, so this opens the question and the controller remembers 3 until it is
    // answered or closed.
    t.click_button("Save File 3");
    t.frames(1);
    ASSERT_NE(t.dialog(), nullptr);
    t.tap_key("Escape");
    t.frames(1);
    ASSERT_EQ(t.dialog(), nullptr);
    EXPECT_EQ(the_controller(t.game())->save_file_to_start, -1);
    t.click_button("Tutorial");
    ASSERT_EQ(t.eng().room(), room_tutorial);
    EXPECT_EQ(t.g().profile, 7);
    // Checked again because the Tutorial button must not bring the forgotten file back.
    EXPECT_EQ(the_controller(t.game())->save_file_to_start, -1);
    complete_tutorial(t.game());  // the tutorial's last food
    t.frames(1);
    EXPECT_EQ(t.eng().room(), room_main_menu);
    // Completing the tutorial must not have created the save file that was picked before the
    // question was closed.
    EXPECT_EQ(t.game().saves.savefile_exists(3), 0);
}

TEST(MessageDialog, CancelInCursorModeReactivatesTwoFramesLater) {
    MenuGame t;
    t.write_save(1, "[General]\nTessbrook.Quillmoor=1\n");
    t.open(room_settings);
    t.frames(1);
    t.confirm_button("Erase All");
    t.frames(1);
    Button* cancel = t.button("Cancel");
    ASSERT_NE(cancel, nullptr);
    t.put_cursor(cancel->centre_x(), cancel->pos_y);
    t.key_down("Space");
    // The press and the release each need a frame of their own, since the button fires on the
    // release.
    t.frames(1);
    t.key_up("Space");
    t.frames(1);  // released: Cancel fires
    EXPECT_NE(t.dialog(), nullptr);
    // The screen stays blocked while the dialog is on its way out, so its buttons come back only
    // together with the dialog's removal.
    EXPECT_EQ(t.button("Back")->enabled, 0);
    t.frames(1);
    EXPECT_NE(t.dialog(), nullptr);
    t.frames(1);
    EXPECT_EQ(t.dialog(), nullptr);
    EXPECT_EQ(t.button("Back")->enabled, 1);
    // A separate field from enabled, which the dialog clears and restores. It must be 0 here
    // because save 1 still exists.
    EXPECT_EQ(t.button("Erase Save 1")->disabled, 0) << "nothing was deleted";
    EXPECT_TRUE(t.save_exists_on_disk(1));
}

TEST(MessageDialog, QuestionsInBothLanguages) {
    struct Case {
        int spanish;
        const char* label;
        std::string prompt, right, left;
    } cases[] = {
        {0, "Erase Save 3", "Delete Save File 3#Are you sure?", "Delete", "Cancel"},
        {1, "Erase Save 3", "Eliminar Archivo 3#¿Estás seguro?", "Eliminar", "Cancelar"},
        {0, "Erase All", "Are you sure you want#to delete ALL game progress?", "Delete", "Cancel"},
        {0, "Save File 4", "Do you want to play the tutorial first?", "Yes", "No"},
        {1, "Save File 4", "¿Quieres jugar el tutorial primero?", "Sí", "No"},
    };
    for (const Case& c : cases) {
        MenuGame t;
        // File 3 exists, so there is a save to erase. File 4 is left out on purpose, because only
        // a new save file brings up the tutorial question.
        t.write_save(3, "[General]\nTessbrook.Quillmoor=1\n");
        // A test for the start of the label: rfind with position 0 can match only there. It picks
        // the screen that has the button.
        bool tutorial = std::string(c.label).rfind("Save File", 0) == 0;
        t.open(tutorial ? room_main_menu : room_settings, c.spanish);
        t.frames(1);
        t.click_button(c.label);
        t.frames(1);
        Message* m = t.dialog();
        ASSERT_NE(m, nullptr) << c.label;
        EXPECT_EQ(m->prompt_text, c.prompt);
        // The dialog keeps ids of its buttons, which the engine turns into instances. The first is
        // the right-hand option, the one that agrees, and the second the left-hand one.
        Button* right = static_cast<Button*>(t.eng().get(m->btnOne));
        Button* left = static_cast<Button*>(t.eng().get(m->btnTwo));
        ASSERT_TRUE(right && left);
        EXPECT_EQ(right->display_text, c.right);
        EXPECT_EQ(left->display_text, c.left);
        EXPECT_EQ(right->h_possition, 1);
        EXPECT_EQ(left->h_possition, 0);
        // The dialog's target as text: "-1" when nothing is to be deleted, "5" for everything,
        // otherwise the number of the save file. The label is compared as a std::string because
        // comparing two char pointers would compare addresses.
        EXPECT_EQ(m->profile_delete, tutorial                              ? "-1"
                                     : c.label == std::string("Erase All") ? "5"
                                                                           : "3");
        if (tutorial) EXPECT_EQ(the_controller(t.game())->save_file_to_start, 4);
        t.frames(1);
        // Each line of a prompt is drawn as a text of its own, so only the part before the '#' is
        // looked for. A prompt without one, such as the tutorial question, is taken whole, since
        // find then returns npos.
        std::string first = c.prompt.substr(0, c.prompt.find('#'));
        EXPECT_TRUE(t.text.shows(first)) << first;
    }
}

// The option buttons stand at height / 2 + 80 on every screen height.
TEST(MessageDialog, OptionRowOnEveryScreen) {
    for (int h : {600, 768, 900, 1024}) {
        HeadlessOptions o = test::menu_options();
        o.window_w = 1366;
        o.window_h = h;
        MenuGame t(o);
        t.open(room_settings);
        t.frames(1);
        t.click_button("Erase All");
        t.frames(2);
        ASSERT_NE(t.button("Delete"), nullptr);
        // Measured against the game's own height, not the window's. With a height of 768 the row
        // is at 384 + 80 = 464.
        EXPECT_DOUBLE_EQ(t.button("Delete")->pos_y, t.g().height / 2 + 80) << h;
    }
}

TEST(MessageDialog, ClosedInItsFirstFrameLeavesNoButtons) {
    MenuGame t;
    t.open(room_settings);
    t.frames(1);
    // Opens the dialog directly, with no frame run before it is closed again, so it goes before
    // its option buttons are created.
    delete_message(t.game(), "5");
    EXPECT_EQ(t.button("Back")->enabled, 0);
    close_message(t.game());
    // The options would be due one frame after opening. Two frames show that they do not turn up
    // after the dialog is gone.
    t.frames(2);
    EXPECT_EQ(t.button("Delete"), nullptr);
    EXPECT_EQ(t.button("Back")->enabled, 1);
}

// With the tutorial question open, clicking the hidden hero does nothing.
TEST(MessageDialog, HeroIgnoresPressesWhileOpen) {
    MenuGame t;
    t.open(room_main_menu);
    t.frames(1);
    t.click_button("Save File 1");
    t.frames(1);
    // Makes sure the hero really is at the point clicked next; otherwise the click could miss and
    // the test would pass for nothing.
    ASSERT_NE(t.hero_at(250, 400), nullptr);
    t.click_at(250, 400);
    // Both must hold after the click: the prop is still in place and no player has been created.
    EXPECT_NE(the_player_prop(t.game()), nullptr);
    EXPECT_EQ(t.first(player), nullptr);
}

}  // namespace
}  // namespace qm
