/*
 * Supplies the menu texts, choosing between English and Spanish by the running language at the
 * moment of the call. Button texts come in pairs: a label that stays English and a display text
 * that follows the language and falls back to the label. Numbers go through whole_text, so volumes
 * are rounded in one place.
 */
#include "menus/texts.hpp"

#include <cmath>

namespace qm {

std::string whole_text(double v) {
    // Halves round away from zero: 2.5 gives "3" and -2.5 gives "-3".
    double r = std::round(v);
    if (r == 0) r = 0;  // no "-0"
    return std::to_string(static_cast<long long>(r));
}

// The rounding matters because 0.29 * 100 comes out just below 29 in floating point; cutting it
// off would show 28.
std::string percent_text(double volume) { return whole_text(volume * 100); }

std::string title_in_language(const Game& game, const std::string& english) {
    static const std::pair<const char*, const char*> titles[] = {
        {"Settings", "Ajustes"},
        {"Bonus Levels", "Niveles adicionales"},
        {"Credits", "Créditos"},
        {"Stats", "Estadísticas"},
    };
    if (!spanish(game)) return english;
    // The match is exact, so a title missing from the table, or spelled differently, stays
    // English.
    for (const auto& [en, es] : titles)
        if (english == en) return es;
    return english;
}

std::string bonus_levels_hint(const Game& game) {
    return pick(game,
                "Unlock bonus levels by finding and pressing#the caterpiller in the background of "
                "menus.",
                "Desbloquea niveles adicionales encontrando#y presionando la oruga en el fondo de "
                "los menús.");
}

std::string credits_text(Game& game) {
    const BuildSettings& b = game.build;
    std::string version = b.version;
    if (game.os() == Os::macos && !game.eng.host().legacy_macos_gamepad_layer()) version += " 64-BIT";
    // A single "#" starts a new line within a block and "##" leaves a blank line between blocks.
    return pick(game, "Developer", "Desarrollador") + "#" + b.developer + "#" + b.developer_site +
           "#" + b.ownership + "##" + pick(game, "Additional Testing", "Probadores adicionales") +
           "#" + b.testers + "##" + pick(game, "Version", "Versión") + "#" + version;
}

std::string save_location_text(Game& game) {
    switch (game.os()) {
        case Os::windows:
        case Os::linux:
        case Os::macos:
        case Os::win8native:
        case Os::uwp:
            return pick(game, "Save Location:#", "Ubicación de los archivos:#") +
                   game.eng.files().folder();
        // Other platforms get an empty text, without the heading.
        default:
            return "";
    }
}

std::string ambient_label(double volume) { return "Ambient: " + percent_text(volume) + "%"; }

// At 0.72 the Spanish display is "Ambiental: 72%" while the label remains "Ambient: 72%".
std::string ambient_display(const Game& game, double volume) {
    return spanish(game) ? "Ambiental: " + percent_text(volume) + "%" : ambient_label(volume);
}

std::string sound_label(double volume) { return "Sound: " + percent_text(volume) + "%"; }

std::string sound_display(const Game& game, double volume) {
    return spanish(game) ? "Sonido: " + percent_text(volume) + "%" : sound_label(volume);
}

std::string fullscreen_label(bool on) { return on ? "Fullscreen: On" : "Fullscreen: Off"; }

std::string fullscreen_display(const Game& game, bool on) {
    if (!spanish(game)) return fullscreen_label(on);
    return on ? "Pantalla completa:#Prendido" : "Pantalla completa:#Apagado";
}

// The values fill TransferTexts by position, so both lists must keep the order of its members:
// file name, no_saf, not_valid, cant_load_file, to_import. All are strings, so a swapped pair
// would still compile. The export file name differs by language too.
TransferTexts transfer_texts(const Game& game) {
    if (spanish(game))
        return {"Quillmoor todos archivos guardados",
                "La función de exportación / importación no es compatible con su dispositivo.## "
                "Su dispositivo no tiene Storage Access Framework.",
                "¡El archivo no es un archivo guardado válido para este juego! No se realizaron "
                "cambios.",
                "No se pudo cargar el archivo.",
                "Importar estos guardados sobrescribirá los actuales. ¿Quieres importarlos?"};
    return {"Quillmoor All Save Files",
            "The export/import feature is not supported on your device.##Your device doesn't have "
            "the Storage Access Framework.",
            "The file is not a valid save file for this game! No changes made.",
            "The file could not be loaded.",
            "Importing these saves will overwrite your current ones. Do you want to import them?"};
}

}  // namespace qm
