#include "menus/transfer_hooks.hpp"

#include <cstdio>

#include "frame/capabilities.hpp"
#include "menus/button.hpp"
#include "persistence/base64.hpp"
#include "persistence/transfer.hpp"

namespace qm {

namespace {

// The host's outcome is read this many frames after the picker was asked for.
constexpr double kOutcomeDelay = 2;

// What get_imported_string answers when no file text came back.
constexpr const char* kEmpty = "empty";
constexpr const char* kCanceled = "canceled";
constexpr const char* kError = "error";
constexpr const char* kNoSaf = "noSAF";

// The picker may have moved the pointer or woken a pad; put both back as they were.
void restore_input(Game& game, const Button& b) {
    game.g.mouse_mode = b.old_mouse_mode;
    game.g.gp = b.old_gp;
}

void remember_input(Game& game, Button& b) {
    b.old_mouse_mode = game.g.mouse_mode;
    b.old_gp = game.g.gp;
}

// The language as the host is told it: is_spanish as it stands (-1 before the question).
int host_language(const Game& game) {
    return static_cast<int>(game.g.is_spanish);
}

void export_outcome(Game& game, Button& b) {
    Host& host = game.eng.host();
    if (host.get_imported_string() == kNoSaf) host.show_message(b.str_no_SAF);
    restore_input(game, b);
}

void import_outcome(Game& game, Button& b) {
    Host& host = game.eng.host();
    b.result_not_decode = host.get_imported_string();
    b.result = base64_decode(b.result_not_decode);
    restore_input(game, b);
    const std::string& answer = b.result_not_decode;
    if (answer == kError) {
        show_host_message(game, b.str_cant_load_file);
    } else if (answer == kNoSaf) {
        host.show_message(b.str_no_SAF);
    } else if (answer != kEmpty && answer != kCanceled) {
        if (!bundle_valid(b.result)) {
            show_host_message(game, b.str_not_valid);
            return;
        }
        b.dlgImport = host.ask_question(b.str_to_import);
    }
}

}  // namespace

void start_export(Game& game, Button& b) {
    std::string bundle = build_bundle(game.eng.files());
    remember_input(game, b);
    game.eng.host().export_file(base64_encode(bundle), b.str_export_file_name, host_language(game));
    b.timer[Button::kTimerExportOutcome] = kOutcomeDelay;
}

void start_import(Game& game, Button& b) {
    remember_input(game, b);
    game.eng.host().import_file(b.str_export_file_name, host_language(game));
    b.timer[Button::kTimerImportOutcome] = kOutcomeDelay;
}

void transfer_timer(Game& game, Button& b, int n) {
    if (n == Button::kTimerExportOutcome)
        export_outcome(game, b);
    else if (n == Button::kTimerImportOutcome)
        import_outcome(game, b);
}

void on_dialog_answer(Game& game, Button& b, DialogAnswer answer) {
    // -1: this button has no question open.
    if (b.dlgImport == -1 || answer.id != b.dlgImport) return;
    b.dlgImport = -1;
    if (!answer.yes) return;
    Engine& e = game.eng;
    if (!write_bundle(e.files(), b.result)) {
        // Every file keeps its old text; the game goes on as it was.
        std::fprintf(stderr, "quillmoor: cannot write the imported saves in %s; nothing changed\n",
                     e.files().folder().c_str());
        show_host_message(game, game.g.is_spanish > 0.5
                                    ? "No se pudieron importar las partidas: no se puede escribir "
                                      "en su carpeta.#No ha cambiado nada."
                                    : "The saves could not be imported: their folder cannot be "
                                      "written.#Nothing was changed.");
        return;
    }
    e.audio().stop_all();
    e.restart_program();
}

}  // namespace qm
