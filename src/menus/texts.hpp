// The menus' texts made of the table's (frame/texts.hpp; the table is menus/texts.cpp) and numbers.
#pragma once

#include <string>

#include "frame/game.hpp"
#include "frame/texts.hpp"

namespace qm {

// A whole number as the game writes it ("72", "-3").
std::string whole_text(double v);
// A volume (0 to 1) in whole percent: 0.3 -> "30".
std::string percent_text(double volume);

// A menu screen's title (as the room gives it, in English) in the running language.
std::string title_in_language(const Game& game, const std::string& english);
// The credits: developer, testers and version, in blocks separated by a blank line.
std::string credits_text(Game& game);
// "Save Location:#" and the folder that holds the save files.
std::string save_location_text(Game& game);

// The Ambient and Sound buttons' labels (English) and display texts (running language).
std::string ambient_label(double volume);
std::string ambient_display(const Game& game, double volume);
std::string sound_label(double volume);
std::string sound_display(const Game& game, double volume);
// The fullscreen button's label for a window state, and its display text.
std::string fullscreen_label(bool on);
std::string fullscreen_display(const Game& game, bool on);

// The host-side export and import texts of the settings buttons.
struct TransferTexts {
    std::string export_file_name, no_saf, not_valid, cant_load_file, to_import;
};
TransferTexts transfer_texts(const Game& game);

}  // namespace qm
