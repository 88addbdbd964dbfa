/*
 * Holds the game's texts in English and Spanish and builds the strings that menus, dialogs and the
 * host show. A text is looked up by its id in text_in, which picks the column and lets fill put
 * values into the "{}" slots; say does this for the running language. Texts that arrive in
 * English, such as signs and titles, go through translated, which finds their id by comparing
 * strings. The label functions ask for English on purpose, and their display partners follow the
 * language.
 */
#include "menus/texts.hpp"

#include <cmath>
#include <cstddef>

namespace qm {

namespace {

// One text in both languages. The "{}" slots are filled by position, so both columns need the same
// number of slots with the same meaning in the same order; stats_bonus_levels has seven in each.
struct Row {
    Text id;
    const char* english;
    const char* spanish;
};

// A third language is a third column here (and its number in language()).
constexpr Row kTexts[] = {
    // The menus' titles
    {Text::title_settings, "Settings", "Ajustes"},
    {Text::title_bonus_levels, "Bonus Levels", "Niveles adicionales"},
    {Text::title_credits, "Credits", "Créditos"},
    {Text::title_stats, "Stats", "Estadísticas"},
    // Menu buttons ({} is the number or the percent)
    {Text::button_save_file, "Save File {}", "Archivo#guardado {}"},
    {Text::button_new_save_file, "Start New#Save File", "Empezar nuevo#archivo guardado"},
    {Text::button_tutorial, "Tutorial", "Tutorial"},
    {Text::button_bonus_levels, "Bonus Levels", "Niveles#adicionales"},
    {Text::button_stats, "Stats", "Estadísticas"},
    {Text::button_settings, "Settings", "Ajustes"},
    {Text::button_language, "Language/Idioma#English", "Idioma/Language#Español"},
    {Text::button_credits, "Credits", "Créditos"},
    {Text::button_quit, "Quit", "Salir"},
    {Text::button_erase_save, "Erase Save {}", "Eliminar#archivo {}"},
    {Text::button_erase_all, "Erase All", "Eliminar todos"},
    {Text::button_ambient, "Ambient: {}%", "Ambiental: {}%"},
    {Text::button_sound, "Sound: {}%", "Sonido: {}%"},
    {Text::button_fullscreen_on, "Fullscreen: On", "Pantalla completa:#Prendido"},
    {Text::button_fullscreen_off, "Fullscreen: Off", "Pantalla completa:#Apagado"},
    {Text::button_export, "Export Saves", "Exportar#archivos"},
    {Text::button_import, "Import Saves", "Importar#archivos"},
    {Text::button_back, "Back", "Volver"},
    {Text::button_locked_level, "{} (Locked)", "{} (Bloqueado)"},
    {Text::button_locked, "(Locked)", "(Bloqueado)"},
    {Text::button_after_hours, "After Hours", "Fuera de horas"},
    {Text::button_bonus_level, "Bonus Level {}", "Nivel#adicional {}"},
    {Text::button_ending, "Ending", "El fin"},
    // Questions and their answers
    {Text::question_delete_all, "Are you sure you want#to delete ALL game progress?",
     "¿Estás seguro de que quieres#eliminar TODO el progreso del juego?"},
    {Text::question_delete_file, "Delete Save File {}#Are you sure?",
     "Eliminar Archivo {}#¿Estás seguro?"},
    {Text::question_tutorial, "Do you want to play the tutorial first?",
     "¿Quieres jugar el tutorial primero?"},
    {Text::answer_delete, "Delete", "Eliminar"},
    {Text::answer_cancel, "Cancel", "Cancelar"},
    {Text::answer_yes, "Yes", "Sí"},
    {Text::answer_no, "No", "No"},
    // The bonus levels' hint, the credits, the stats, the save folder
    {Text::bonus_levels_hint,
     "Unlock bonus levels by finding and pressing#the caterpiller in the background of menus.",
     "Desbloquea niveles adicionales encontrando#y presionando la oruga en el fondo de los menús."},
    {Text::credits_developer, "Developer", "Desarrollador"},
    {Text::credits_testing, "Additional Testing", "Probadores adicionales"},
    {Text::credits_version, "Version", "Versión"},
    {Text::stats_not_complete, "Not Complete", "No completo"},
    {Text::stats_complete, "Complete", "Completo"},
    {Text::stats_save_files,
     "Save File 1: {}/72#Save File 2: {}/72#Save File 3: {}/72#Save File 4: {}/72",
     "Archivo 1: {}/72#Archivo 2: {}/72#Archivo 3: {}/72#Archivo 4: {}/72"},
    {Text::stats_bonus_levels,
     "Bonus Level 1: {}/7#Bonus Level 2: {}/11#Bonus Level 3: {}/25#Bonus Level 4: {}/14#Bonus "
     "Level 5: {}/9#After Hours: {}/80#Tutorial: {}",
     "Nivel adicional 1: {}/7#Nivel adicional 2: {}/11#Nivel adicional 3: {}/25#Nivel adicional 4: "
     "{}/14#Nivel adicional 5: {}/9#Fuera de horas: {}/80#Tutorial: {}"},
    {Text::save_location, "Save Location:#", "Ubicación de los archivos:#"},
    // Export and import (the host shows them)
    {Text::transfer_file_name, "Quillmoor All Save Files", "Quillmoor todos archivos guardados"},
    {Text::transfer_no_saf,
     "The export/import feature is not supported on your device.##Your device doesn't have the "
     "Storage Access Framework.",
     "La función de exportación / importación no es compatible con su dispositivo.## Su "
     "dispositivo no tiene Storage Access Framework."},
    {Text::transfer_not_valid, "The file is not a valid save file for this game! No changes made.",
     "¡El archivo no es un archivo guardado válido para este juego! No se realizaron cambios."},
    {Text::transfer_cant_load, "The file could not be loaded.", "No se pudo cargar el archivo."},
    {Text::transfer_to_import,
     "Importing these saves will overwrite your current ones. Do you want to import them?",
     "Importar estos guardados sobrescribirá los actuales. ¿Quieres importarlos?"},
    // The cursor's key, the HUD, the ending
    {Text::cursor_key, "Space", "Intro"},
    {Text::hud_checkpoint, "Checkpoint", "Punto de control"},
    {Text::hud_paused, "Game Paused", "Juego pausado"},
    {Text::the_end, "The End", "El fin"},
    // The tutorial: its controls (runs of blanks line the keys up in a column) and its signs (the
    // level gives the English text)
    {Text::controls_keyboard,
     "Pick Up:          Z#Zoom View:    X#Jump:             Up#Crawl:            Down#Walk:        "
     "      Left/Right#Pause:             Escape",
     "Recoger:          Z#Ampliar vista:  X#Saltar:             Arriba#Gatear:            "
     "Abajo#Caminar:         Izquierda/Derecha#Pausa:             Escape"},
    {Text::controls_gamepad,
     "Pick Up:                 X#Zoom View:           Y#Jump:                    A#Crawl:          "
     "         B#Walk:              Left/Right",
     "Recoger:                 X#Ampliar vista:         Y#Saltar:                    A#Gatear:     "
     "              B#Caminar:         Izquierda/Derecha"},
    {Text::controls_pad_icons, "Pick Up:#Zoom View:#Jump:#Crawl:#Walk:              Left/Right",
     "Recoger:#Ampliar vista:#Saltar:#Gatear:#Caminar:         Izquierda/Derecha"},
    {Text::sign_climb, "Press Jump Twice#And Then Climb!",
     "¡Presiona saltar dos veces#y luego sube el hilo!"},
    {Text::sign_bugs, "Some Bugs Are Dangerous!", "¡Algunos bichos son peligrosos!"},
    {Text::sign_thorns, "Watch Out For Thorns!", "¡Cuidado con las espinas!"},
    {Text::sign_pick_up, "You Can Pickup Some Objects!", "¡Puedes recoger#algunos objetos!"},
    {Text::sign_exchange, "Exchange Food With Friendly Bugs!",
     "¡Intercambia comida#con bichos amistosos!"},
    {Text::sign_collect, "Collect Food To Finish The Game!",
     "¡Recoge comida para#terminar el juego!"},
    {Text::sign_ride, "Jump On The Bug To Ride It.", "Salta sobre el#bicho para montarlo."},
    {Text::sign_vine, "Climb The Vine.", "Sube a la vid."},
    {Text::sign_seed, "Ride the dandelion seed!", "¡Monta la semilla#de diente de león!"},
};

// Compares each row's id with its position. Two swapped rows, a repeated row or a gap fail inside
// the loop; rows left out at the end fail the count, since i then stops short of kCount.
constexpr bool in_id_order() {
    std::size_t i = 0;
    for (const Row& r : kTexts)
        if (static_cast<std::size_t>(r.id) != i++) return false;
    return i == static_cast<std::size_t>(Text::kCount);
}
// text_in uses the id directly as an index, so a misplaced row would show another text without an
// error. Checking at build time spares a search at run time. kCount has no row of its own and must
// not be passed as an id.
static_assert(in_id_order(), "the table holds every text once, in the order of the ids");

// The signs sign_text can translate. A new sign needs its id here as well as its row in the table,
// or the level's English text is shown unchanged.
constexpr Text kSigns[] = {Text::sign_climb,   Text::sign_bugs,     Text::sign_thorns,
                           Text::sign_pick_up, Text::sign_exchange, Text::sign_collect,
                           Text::sign_ride,    Text::sign_vine,     Text::sign_seed};
// The titles title_in_language can translate. A title that matches none of them stays as the room
// gave it.
constexpr Text kTitles[] = {Text::title_settings, Text::title_bonus_levels, Text::title_credits,
                            Text::title_stats};

// Puts the values into the "{}" slots from left to right. Values beyond the last slot are dropped,
// and slots without a value stay in the text as "{}".
std::string fill(const char* text, std::initializer_list<std::string> values) {
    std::string out = text;
    std::size_t at = 0;
    for (const std::string& v : values) {
        // The search goes on from the end of the last value. In "Save File 1: {}/72" the slot is
        // at 13; after "40" is put in, the next search starts at 15, on the "/".
        at = out.find("{}", at);
        if (at == std::string::npos) break;
        out.replace(at, 2, v);
        // Stepping over the value keeps a "{}" inside it from being taken for the next slot.
        at += v.size();
    }
    return out;
}

// The text in the running language whose English is `english`; `english` when none is.
std::string translated(const Game& game, const std::string& english, const Text* ids,
                       std::size_t n) {
    // The comparison is exact, including "#", capitals and full stops, so a change to an English
    // sign or title in the table must be matched where the text is set. The caller passes its own
    // ids because an English text can have two rows: "Bonus Levels" is a title and a button, and
    // their Spanish differs by a "#".
    for (std::size_t i = 0; i < n; ++i)
        if (english == text_in(0, ids[i])) return say(game, ids[i]);
    // A text that is already Spanish lands here too: "Ajustes" matches no English title and comes
    // back as it is, so translating a title twice does no harm.
    return english;
}

}  // namespace

// 0 is English and 1 is Spanish, the numbers text_in expects.
int language(const Game& game) {
    return truthy(game.g.is_spanish) ? 1 : 0;
}

// Takes the language as an argument, so a caller can get the English text while the game runs in
// Spanish.
std::string text_in(int language, Text id, std::initializer_list<std::string> values) {
    const Row& r = kTexts[static_cast<std::size_t>(id)];
    // A number other than 1 gives English. A further language needs its own choice here besides
    // its column.
    return fill(language == 1 ? r.spanish : r.english, values);
}

// The language is read at the call. A caller that keeps the string, as MenuView does with the
// credits, keeps the language of that moment.
std::string say(const Game& game, Text id, std::initializer_list<std::string> values) {
    return text_in(language(game), id, values);
}

// Gives the shown text of a button whose label is the English one. In English it is empty and
// make_option falls back on the label; in Spanish answer_delete gives "Eliminar" beside the label
// "Delete".
std::string say_unless_english(const Game& game, Text id) {
    return language(game) == 0 ? std::string() : say(game, id);
}

// "Climb The Vine." becomes "Sube a la vid." in Spanish; a text that is no known sign is returned
// unchanged.
std::string sign_text(const Game& game, const std::string& english) {
    return translated(game, english, kSigns, std::size(kSigns));
}

std::string title_in_language(const Game& game, const std::string& english) {
    return translated(game, english, kTitles, std::size(kTitles));
}

// Rounds halves away from zero, so 2.5 gives "3", and writes no decimals, where std::to_string on
// a double would give "3.000000". The value must be finite and fit a long long for the cast to be
// defined.
std::string whole_text(double v) {
    double r = std::round(v);
    if (r == 0) r = 0;  // no "-0"
    return std::to_string(static_cast<long long>(r));
}

// A volume of 1 is 100 percent. The rounding matters: 0.29 * 100 comes out just below 29 in a
// double, and cutting it off would show 28.
std::string percent_text(double volume) {
    return whole_text(volume * 100);
}

// Joins the blocks with "#", the separator the table's texts use, and doubles it between the
// blocks. Headings follow the language, while names and version come from the build settings as
// they are.
std::string credits_text(Game& game) {
    const BuildSettings& b = game.build;
    std::string version = b.version;
    // On macOS the version gets this suffix when the host does not use the legacy gamepad layer.
    if (game.os() == Os::macos && !game.eng.host().legacy_macos_gamepad_layer())
        version += " 64-BIT";
    return say(game, Text::credits_developer) + "#" + b.developer + "#" + b.developer_site + "#" +
           b.ownership + "##" + say(game, Text::credits_testing) + "#" + b.testers + "##" +
           say(game, Text::credits_version) + "#" + version;
}

// The text from the table ends in "#", so the folder follows the separator directly. On other
// systems the result is empty, and the menu frame then draws no location.
std::string save_location_text(Game& game) {
    switch (game.os()) {
        case Os::windows:
        case Os::linux:
        case Os::macos:
        case Os::win8native:
        case Os::uwp:
            return say(game, Text::save_location) + game.eng.files().folder();
        default:
            return "";
    }
}

// Stays English in either language: 0.5 gives "Ambient: 50%" here, while ambient_display gives
// "Ambiental: 50%" in Spanish. The two differ in language alone, so a change of volume has to
// renew both.
std::string ambient_label(double volume) {
    return text_in(0, Text::button_ambient, {percent_text(volume)});
}

std::string ambient_display(const Game& game, double volume) {
    return say(game, Text::button_ambient, {percent_text(volume)});
}

std::string sound_label(double volume) {
    return text_in(0, Text::button_sound, {percent_text(volume)});
}

std::string sound_display(const Game& game, double volume) {
    return say(game, Text::button_sound, {percent_text(volume)});
}

// The state is part of the label, so switching fullscreen changes the label as well as the shown
// text.
std::string fullscreen_label(bool on) {
    return text_in(0, on ? Text::button_fullscreen_on : Text::button_fullscreen_off);
}

std::string fullscreen_display(const Game& game, bool on) {
    return say(game, on ? Text::button_fullscreen_on : Text::button_fullscreen_off);
}

TransferTexts transfer_texts(const Game& game) {
    // The texts are matched to TransferTexts by position, so this order has to follow the struct.
    return {say(game, Text::transfer_file_name), say(game, Text::transfer_no_saf),
            say(game, Text::transfer_not_valid), say(game, Text::transfer_cant_load),
            say(game, Text::transfer_to_import)};
}

}  // namespace qm
