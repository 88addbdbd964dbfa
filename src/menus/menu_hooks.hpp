// What the rest of the game asks of the menus.
#pragma once

#include "frame/game.hpp"

namespace qm {

// A message dialog is open.
bool message_is_open(Game& game);
// Closes the open message dialog (its option buttons go, the others become active again).
void close_message(Game& game);
// The first start's language question: the menu cursor and the dialog "Language/Idioma".
void open_language_question(Game& game);

}  // namespace qm
