// What every placed button of the five menu screens shows: the room gives a button its label
// and place; here it chooses its display text and scale in the running language, and whether
// it exists at all on this device.
#include <string>

#include "frame/capabilities.hpp"
#include "menus/button.hpp"
#include "menus/menu_view.hpp"
#include "menus/texts.hpp"

namespace qm {

namespace {

// The digit that ends a label such as "Save File 3" or "Erase Save 3", else 0.
int last_digit(const std::string& label) {
    // back() on an empty string is undefined behaviour.
    if (label.empty()) return 0;
    char c = label.back();
    // Only the final character counts: "Save File 3" gives '3' - '0' = 3, and a final '0' gives 0,
    // the same as no digit.
    return c >= '1' && c <= '9' ? c - '0' : 0;
}

struct Shown {
    std::string text;
    double scale = 1;
};
// By the running language; an empty Spanish text means the label.
void show(Button& b, const Game& game, const Shown& en, const Shown& es) {
    const Shown& s = spanish(game) ? es : en;
    // The fallback serves English too: the volume and fullscreen branches pass an empty text after
    // refreshing button_text, and so draw the new label.
    b.display_text = s.text.empty() ? b.button_text : s.text;
    b.text_scale = s.scale;
}

// False when the button does not belong on this device.
bool main_menu_button(Game& game, Button& b) {
    const std::string& l = b.button_text;
    if (l.starts_with("Save File")) {
        int n = last_digit(l);
        // l refers to button_text itself, so the effect here is to copy the label into
        // display_text.
        b.set_button_label(l);
        // Only the drawn text depends on this. An empty slot 2 shows "Start New" but keeps the
        // label "Save File 2", from which perform_action reads the slot.
        bool exists = truthy(game.saves.savefile_exists(n));
        std::string d = std::to_string(n);
        if (exists)
            show(b, game, {l, 1}, {"Archivo#guardado " + d, 0.7});
        else
            show(b, game, {"Start New#Save File", 0.7}, {"Empezar nuevo#archivo guardado", 0.7});
    } else if (l == "Tutorial") {
        show(b, game, {l, 1}, {"Tutorial", 1});
    } else if (l == "Bonus Levels") {
        show(b, game, {l, 0.95}, {"Niveles#adicionales", 0.7});
    } else if (l == "Stats") {
        show(b, game, {l, 1}, {"Estadísticas", 1});
    } else if (l == "Settings") {
        show(b, game, {l, 1}, {"Ajustes", 1});
    } else if (l == "Language") {
        show(b, game, {"Language/Idioma#English", 0.7}, {"Idioma/Language#Español", 0.7});
    } else if (l == "Credits") {
        show(b, game, {l, 1}, {"Créditos", 1});
    } else if (l == "Quit") {
        // Returning false makes set_up_placed destroy the button.
        if (!device_can_quit_game(game)) return false;
        show(b, game, {l, 1}, {"Salir", 1});
    }
    return true;
}

bool settings_button(Game& game, Button& b) {
    Globals& G = game.g;
    // A reference, so assigning b.button_text below changes l as well; no later branch tests it,
    // because the else-if chain has already been decided.
    const std::string& l = b.button_text;
    bool windowed = device_is_windowed(game);
    if (l.starts_with("Erase Save")) {
        int n = last_digit(l);
        show(b, game, {l, 1}, {"Eliminar#archivo " + std::to_string(n), 0.7});
        // The button stays on the screen greyed out, unlike those that do not belong on the
        // device, which are removed.
        if (!truthy(game.saves.savefile_exists(n))) b.disabled = 1;
    } else if (l == "Erase All") {
        show(b, game, {l, 1}, {"Eliminar todos", 0.8});
    } else if (l.starts_with("Ambient")) {
        // Replaces the label placed in the room with one for the current volume, before show falls
        // back on it for English.
        b.button_text = ambient_label(G.ambience_volume);
        show(b, game, {"", 0.85}, {ambient_display(game, G.ambience_volume), 0.75});
    } else if (l.starts_with("Sound")) {
        b.button_text = sound_label(G.fx_volume);
        show(b, game, {"", 0.95}, {sound_display(game, G.fx_volume), 0.95});
    } else if (l == "Export Saves") {
        if (!device_has_saf(game)) return false;
        show(b, game, {l, 0.9}, {"Exportar#archivos", 0.7});
    } else if (l.starts_with("Fullscreen")) {
        // The opposite test to the export and import buttons, so Fullscreen does not appear
        // together with them.
        if (device_has_saf(game) || !windowed) return false;
        bool on = game.eng.window().fullscreen();
        b.button_text = fullscreen_label(on);
        show(b, game, {"", 0.85}, {fullscreen_display(game, on), 0.68});
    } else if (l == "Import Saves") {
        if (!device_has_saf(game)) return false;
        show(b, game, {l, 0.9}, {"Importar#archivos", 0.7});
    } else if (l == "Back") {
        // The row follows from which buttons are kept: 5 with export and import, 4 with
        // Fullscreen, 3 with neither.
        b.v_possition = device_has_saf(game) ? 5 : windowed ? 4 : 3;
        show(b, game, {l, 1}, {"Volver", 1});
    }
    return true;
}

void bonus_levels_button(Game& game, Button& b) {
    const std::string& l = b.button_text;
    // One character plus the nine of " (Locked)" makes 10, as in "3 (Locked)"; the size is tested
    // first, so substr(1) stays in range. The ending's "(Locked)" has no number and takes the next
    // branch.
    if (l.size() == 10 && l.substr(1) == " (Locked)") {
        b.set_button_label(l);
        show(b, game, {l, 1}, {l.substr(0, 1) + " (Bloqueado)", 0.9});
    } else if (l == "(Locked)") {
        b.set_button_label(l);
        show(b, game, {l, 1}, {"(Bloqueado)", 1});
    } else if (l == "After Hours") {
        b.set_button_label(l);
        show(b, game, {l, 1}, {"Fuera de horas", 0.8});
    } else if (l == "Back") {
        show(b, game, {l, 1}, {"Volver", 1});
    }
}

}  // namespace

void Button::set_up_placed() {
    // In the bonus-levels room this can be reached twice, from the button's own on_room_start and
    // from BonusLevelsMenu; the first call does the work.
    if (set_up_) return;
    set_up_ = true;
    Game& gm = game();
    // Gives a label that no screen's branch matches something to draw.
    if (display_text.empty()) display_text = button_text;
    bool keep = true;
    switch (gm.room()) {
        case room_main_menu: keep = main_menu_button(gm, *this); break;
        case room_settings: keep = settings_button(gm, *this); break;
        case room_bonus_levels: bonus_levels_button(gm, *this); break;
        case room_credits:
        case room_stats:
            if (button_text == "Back") {
                show(*this, gm, {button_text, 1}, {"Volver", 1});
                // Moves "Back" to its tall-screen row now and not only at the view's next step.
                if (MenuView* mv = the_menu_view(gm)) mv->on_user_event(0);
            }
            break;
        default: break;
    }
    // Left to the end, after the last use of the button's fields.
    if (!keep) eng().destroy(*this);
}

}  // namespace qm
