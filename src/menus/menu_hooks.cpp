#include "menus/menu_hooks.hpp"

#include "menus/message.hpp"
#include "menus/mouse.hpp"

namespace qm {

bool message_is_open(Game& game) { return game.eng.exists(message); }

void close_message(Game& game) {
    for (Instance* m : game.eng.list(message)) game.eng.destroy(*m);
}

void open_language_question(Game& game) {
    if (Instance* m = game.eng.create(mouse, 0, 0)) m->on_user_event(0);
    language_question(game);
}

}  // namespace qm
