#include "menus/button.hpp"

#include "audio/sounds.hpp"
#include "frame/capabilities.hpp"
#include "frame/global_controller.hpp"
#include "frame/intro_bug.hpp"
#include "frame/room_flow.hpp"
#include "gameplay/tutorial_hooks.hpp"
#include "input/actions.hpp"
#include "menus/bonus_levels_menu.hpp"
#include "menus/menu_hooks.hpp"
#include "menus/message.hpp"
#include "menus/mouse.hpp"
#include "menus/player_prop.hpp"
#include "menus/texts.hpp"
#include "menus/transfer_hooks.hpp"

namespace qm {

namespace {

// "Save File 1" to "Save File 4": the number, else 0.
int save_file_number(const std::string& label) {
    static const char* names[] = {"Save File 1", "Save File 2", "Save File 3", "Save File 4"};
    for (int n = 1; n <= 4; ++n)
        if (label == names[n - 1]) return n;
    // 0 is false in perform_action's else-if, so the chain goes on to the other labels.
    return 0;
}

// "Bonus Level 1" to "Bonus Level 5": the menu room whose background it is, else -1.
RoomId bonus_level_room(const std::string& label) {
    // The ending's row has room -1 and is skipped; perform_action handles "Ending" in a branch of
    // its own.
    for (const BonusUnlock& row : kBonusUnlocks)
        if (row.room >= 0 && label == row.unlocked_label) return row.room;
    return -1;
}

// The host's yes/no answers reach every button; the first button of the room takes them.
void hand_out_dialog_answers(Game& game) {
    while (auto answer = game.eng.host().take_dialog_answer())
        for (Instance* i : game.eng.list(button))
            on_dialog_answer(game, static_cast<Button&>(*i), *answer);
}

}  // namespace

void Button::on_create() {
    TransferTexts t = transfer_texts(game());
    str_export_file_name = t.export_file_name;
    str_no_SAF = t.no_saf;
    str_not_valid = t.not_valid;
    str_cant_load_file = t.cant_load_file;
    str_to_import = t.to_import;
    if (game().os() == Os::android) {
        old_mouse_mode = g().mouse_mode;
        old_gp = g().gp;
    }
}

void Button::on_room_start() {
    // With a negative number the setup is skipped, and the label, text and scale the button
    // already has stay as they are.
    if (number >= 0) set_up_placed();
}

void Button::set_button_label(const std::string& text) {
    button_text = text;
    display_text = text;
}

double Button::centre_x() const {
    return g().width / 2 + (h_possition - 0.5) * kButtonColumn;
}

bool Button::cursor_over() const {
    const Mouse* m = the_cursor(game());
    // Without a cursor instance no button counts as hit.
    if (!m) return false;
    double cx = centre_x();
    return cx - kButtonHalfW < m->x && m->x < cx + kButtonHalfW && pos_y - kButtonHalfH < m->y &&
           m->y < pos_y + kButtonHalfH;
}

void Button::on_begin_step() {
    if (eng().first(button) == this) hand_out_dialog_answers(game());
    // In mouse mode the release itself arms the button, and on_step tests left_released as well,
    // so where the press began does not matter; only the cursor's place at the release does.
    if (truthy(enabled) && left_released(game())) was_pressed = 1;
}

void Button::on_step() {
    Game& gm = game();
    Globals& G = g();
    // Label and position are brought up to date before the enabled and disabled tests, so that
    // inactive buttons still follow the window.
    sync_fullscreen_label();
    pos_y = G.height / 8 + kButtonRow * v_possition;
    // Keeps low rows on short screens: at height 480, row 5 gives 60 + 400 = 460, which is pulled
    // up to 416.
    if (!gm.in_room(room_main_menu)) pos_y = std::min(pos_y, G.height - kButtonBottomGap);
    if (!truthy(enabled) || truthy(disabled)) return;
    bool cursor_mode = G.mouse_mode == 1;
    if (cursor_mode && menu_confirm_pressed(gm)) was_pressed = 1;
    bool release = cursor_mode ? menu_confirm_released(gm) : left_released(gm);
    if (truthy(was_pressed) && release && cursor_over()) {
        if (PlayerProp* prop = the_player_prop(gm)) prop->any_button_pressed = 1;
        // Disarmed before the action runs, so one press cannot fire it twice.
        was_pressed = 0;
        perform_action();
    }
}

void Button::on_end_step() {
    if (!truthy(enabled) || g().mouse_mode != 1 || !cursor_over()) return;
    // No null test is needed, because cursor_over has already returned false if there is no
    // cursor.
    Mouse* m = the_cursor(game());
    m->press_it = 1;
    if (game().in_room(room_intro)) m->str_kb_button = button_text == "Español" ? "Intro" : "Space";
}

// Catches a window whose fullscreen state was changed by something other than this button. The
// setting is written only when label and window disagree, so a steady state causes no write per
// frame.
void Button::sync_fullscreen_label() {
    bool full = eng().window().fullscreen();
    if (button_text == "Fullscreen: On" && !full) {
        game().saves.write_setting("Fullscreen", 0);
        button_text = fullscreen_label(false);
        display_text = fullscreen_display(game(), false);
    } else if (button_text == "Fullscreen: Off" && full) {
        game().saves.write_setting("Fullscreen", 1);
        button_text = fullscreen_label(true);
        display_text = fullscreen_display(game(), true);
    }
}

// Stores the choice but leaves texts already chosen as they are; the "Language" branch restarts
// the room so that the buttons pick theirs again.
void Button::set_language(double value) {
    g().is_spanish = value;
    if (game().os() == Os::android) eng().host().android_set_language(static_cast<int>(value));
    game().saves.write_setting("Lang", value);
}

void Button::perform_action() {
    Game& gm = game();
    Globals& G = g();
    const std::string label = button_text;
    if (label == "English" || label == "Español") {
        set_language(label == "English" ? 0 : 1);
        timer[kTimerCloseMessage] = 2;
    } else if (int n = save_file_number(label)) {
        GlobalController* gc = the_controller(gm);
        if ((gc && truthy(gc->tutorial_played)) || truthy(gm.saves.savefile_exists(n))) {
            gm.goto_room(room_game);
            G.profile = n;
        } else {
            tutorial_dialog(gm, n);
        }
    } else if (label == "Bonus Levels") {
        gm.goto_room(room_bonus_levels);
    } else if (label == "Settings") {
        gm.goto_room(room_settings);
    } else if (label == "Back") {
        gm.goto_room(room_main_menu);
    } else if (label == "Quit") {
        quit_game(gm);
    } else if (label == "Tutorial" || label == "Yes") {
        gm.goto_room(room_tutorial);
        G.profile = kTutorialProfile;
        // The tutorial alone leads back to the menu; after "Yes" it opens the save file asked
        // about.
        if (GlobalController* gc = the_controller(gm); gc && label == "Tutorial")
            gc->save_file_to_start = -1;
    } else if (label == "No") {
        gm.goto_room(room_game);
        GlobalController* gc = the_controller(gm);
        G.profile = gc ? gc->save_file_to_start : -1;
    } else if (label == "Credits") {
        gm.goto_room(room_credits);
    } else if (label == "Stats") {
        gm.goto_room(room_stats);
    } else if (RoomId r = bonus_level_room(label); r >= 0) {
        gm.goto_room(r);
        G.playing_bonus = 1;
    } else if (label == "After Hours") {
        gm.goto_room(room_after_hours);
        G.profile = 10;
    } else if (label == "Ending") {
        gm.goto_room(room_animation_1);
    } else if (label.starts_with("Ambient")) {
        ambient_button(gm);
        button_text = ambient_label(G.ambience_volume);
        display_text = ambient_display(gm, G.ambience_volume);
    } else if (label.starts_with("Sound")) {
        sound_button(gm);
        button_text = sound_label(G.fx_volume);
        display_text = sound_display(gm, G.fx_volume);
    } else if (label == "Fullscreen: On" || label == "Fullscreen: Off") {
        bool on = label == "Fullscreen: Off";
        eng().window().set_fullscreen(on);
        button_text = fullscreen_label(on);
        game().saves.write_setting("Fullscreen", on ? 1 : 0);
        display_text = fullscreen_display(gm, on);
    } else if (label == "Cancel") {
        timer[kTimerCloseMessage] = 2;
    } else if (label == "Delete") {
        timer[kTimerDeleteProfile] = 2;
    } else if (label.starts_with("Erase Save")) {
        delete_message(gm, label.substr(label.size() - 1));
    } else if (label == "Erase All") {
        delete_message(gm, "5");
    } else if (label == "Export Saves") {
        if (device_has_saf(gm)) start_export(gm, *this);
    } else if (label == "Import Saves") {
        if (device_has_saf(gm)) start_import(gm, *this);
    } else if (label == "Language") {
        set_language(truthy(G.is_spanish) ? 0 : 1);
        eng().restart_room();
    }
    // Any other label (a locked bonus level) does nothing.
}

void Button::on_timer(int n) {
    Game& gm = game();
    if (n == kTimerExportOutcome || n == kTimerImportOutcome) {
        transfer_timer(gm, *this, n);
    } else if (n == kTimerCloseMessage) {
        close_message(gm);
        if (gm.in_room(room_intro)) {
            if (Mouse* m = the_cursor(gm)) eng().destroy(*m);
            intro_restart_walk(gm);
        }
    } else if (n == kTimerDeleteProfile) {
        close_message(gm);
        SaveStore& s = gm.saves;
        if (profile_delete != "5") {
            for (Instance* i : eng().list(button)) {
                auto& b = static_cast<Button&>(*i);
                if (b.button_text == "Erase Save " + profile_delete) b.disabled = 1;
            }
            s.delete_profile(profile_delete);
            return;
        }
        for (Instance* i : eng().list(button)) {
            auto& b = static_cast<Button&>(*i);
            if (b.button_text.starts_with("Erase Save")) b.disabled = 1;
        }
        for (int p = 0; p < kSaveFiles; ++p) s.delete_profile(std::to_string(p));
        s.open_savefile(SaveStore::file_name(kTutorialProfile));
        s.save_write_number("Savefile", "TutorialComplete", 0);
        s.close_savefile(1);
        s.open_savefile(SaveStore::file_name(0));
        s.save_write_number("General", "ambience_volume", g().ambience_volume);
        s.save_write_number("General", "fx_volume", g().fx_volume);
        if (device_is_windowed(gm))
            s.save_write_number("General", "Fullscreen", eng().window().fullscreen() ? 1 : 0);
        s.close_savefile(1);
    }
}

void Button::on_draw_overlay() {
    Game& gm = game();
    Draw& d = eng().draw;
    bool grey = truthy(disabled);
    double alpha = 1;
    if (grey) {
        // Paired with end_alpha at the end; both depend on grey.
        allow_alpha(gm, 1);
        alpha = kDisabledAlpha;
    }
    double cx = centre_x();
    // Under the pointer or the cursor a live button's label turns warm; held down, the plank
    // darkens as if pushed in. A finger has no hover: on a touch screen only the held button
    // shows, not the one the last tap left the cursor on.
    bool live = truthy(enabled) && !grey && cursor_over();
    // Needs live, so a greyed-out or disabled button does not darken when held.
    bool held = live && (g().mouse_mode == 1 ? menu_confirm_held(gm) : left_held(gm));
    if (g().input_mode == 2 && g().mouse_mode != 1) live = held;
    d.sprite(gm.spr.menu_button, 0, cx, pos_y, 1, 1, 0, held ? kPressedPlank : kWhite, alpha);
    TextStyle st;
    st.font = font_menus;
    st.halign = HAlign::center;
    st.valign = VAlign::middle;
    // A text_scale of 0.7 is drawn at 1.4.
    st.xscale = st.yscale = 2 * text_scale;
    st.alpha = alpha;
    if (live) st.color = kHoverLabel;
    d.text(cx, pos_y, display_text, st);
    if (grey) end_alpha(gm);
}

// The names must keep the members' spelling, h_possition included; set_up_ is not among the
// visited fields.
void Button::visit_fields(FieldVisitor& v) {
    v.field("button_text", button_text);
    v.field("display_text", display_text);
    v.field("text_scale", text_scale);
    v.field("h_possition", h_possition);
    v.field("v_possition", v_possition);
    v.field("pos_y", pos_y);
    v.field("enabled", enabled);
    v.field("disabled", disabled);
    v.field("was_pressed", was_pressed);
    v.field("profile_delete", profile_delete);
    v.field("dlgImport", dlgImport);
    v.field("old_mouse_mode", old_mouse_mode);
    v.field("old_gp", old_gp);
    v.field("result_not_decode", result_not_decode);
    v.field("result", result);
    v.field("str_export_file_name", str_export_file_name);
    v.field("str_no_SAF", str_no_SAF);
    v.field("str_not_valid", str_not_valid);
    v.field("str_cant_load_file", str_cant_load_file);
    v.field("str_to_import", str_to_import);
}

}  // namespace qm
