#include "frame/object.hpp"
#include "menus/bonus_levels_menu.hpp"
#include "menus/button.hpp"
#include "menus/menu_view.hpp"
#include "menus/message.hpp"
#include "menus/mouse.hpp"
#include "menus/player_prop.hpp"

namespace qm {

// The menu kinds draw themselves in the overlay; only the hidden hero has a sprite in the
// world.
void register_menu_kinds(Game& game) {
    register_kind<MenuView>(game, -1);
    register_kind<Button>(game, -1);
    register_kind<Message>(game, -1);
    register_kind<Mouse>(game, -1);
    register_kind<PlayerProp>(game, -1, game.spr.player);
    register_kind<BonusLevelsMenu>(game, -1);
}

}  // namespace qm
