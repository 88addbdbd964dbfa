#include "menus/menu_hooks.hpp"

#include "frame/global_controller.hpp"
#include "menus/message.hpp"
#include "menus/mouse.hpp"

namespace qm {

bool message_is_open(Game& game) {
    return game.eng.exists(message);
}

void close_message(Game& game) {
    for (Instance* m : game.eng.list(message)) game.eng.destroy(*m);
    // A question closed without an answer starts nothing: the save file that the tutorial
    // question was about is forgotten.
    if (GlobalController* gc = the_controller(game)) gc->save_file_to_start = -1;
}

void open_language_question(Game& game) {
    if (Instance* m = game.eng.create(mouse, 0, 0)) m->on_user_event(0);
    language_question(game);
}

}  // namespace qm
