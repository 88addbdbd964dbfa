#include "menus/menu_hooks.hpp"

namespace qm {

bool message_is_open(Game& game) { return game.eng.exists(message); }
void close_message(Game&) {}
void open_language_question(Game&) {}

}  // namespace qm
