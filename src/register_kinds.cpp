// The registration table: every object kind of frame/kinds.hpp's list with its class, its
// parent group and the sprite it starts with. It includes the kinds of every game layer, so it
// stands above them all (Game's constructor calls it through frame/object.hpp).
#include "frame/global_controller.hpp"
#include "frame/intro_bug.hpp"
#include "frame/object.hpp"
#include "gameplay/beatle.hpp"
#include "gameplay/bee.hpp"
#include "gameplay/block.hpp"
#include "gameplay/butterfly.hpp"
#include "gameplay/character.hpp"
#include "gameplay/checkpoint.hpp"
#include "gameplay/cloud.hpp"
#include "gameplay/cocoon.hpp"
#include "gameplay/dandelion_seed.hpp"
#include "gameplay/decor.hpp"
#include "gameplay/food.hpp"
#include "gameplay/grasshopper.hpp"
#include "gameplay/hud.hpp"
#include "gameplay/items.hpp"
#include "gameplay/ladybug.hpp"
#include "gameplay/leaf.hpp"
#include "gameplay/old_platform.hpp"
#include "gameplay/player.hpp"
#include "gameplay/sky.hpp"
#include "gameplay/thorn.hpp"
#include "gameplay/thread.hpp"
#include "gameplay/tutorial_message.hpp"
#include "gameplay/vine.hpp"
#include "gameplay/vine_spawn.hpp"
#include "gameplay/water.hpp"
#include "gameplay/water_beetle.hpp"
#include "gameplay/water_drop.hpp"
#include "gameplay/water_spawn.hpp"
#include "input/input_mode.hpp"
#include "menus/bonus_levels_menu.hpp"
#include "menus/button.hpp"
#include "menus/menu_view.hpp"
#include "menus/message.hpp"
#include "menus/mouse.hpp"
#include "menus/player_prop.hpp"

namespace qm {

void register_kinds(Game& game) {
#define QM_REGISTER_GROUP(name) game.eng.kinds.add(name, kind_name(name), no_group, nullptr);
    QM_KIND_GROUPS(QM_REGISTER_GROUP)
#undef QM_REGISTER_GROUP
    const SpriteIds& s = game.spr;
    // Each class says which kind it is; the list and the class agree.
#define QM_REGISTER_KIND(name, Class, parent, sprite) \
    static_assert(Class::kKind == name);              \
    register_kind<Class>(game, parent, sprite);
    QM_KINDS(QM_REGISTER_KIND)
#undef QM_REGISTER_KIND
    connect_gameplay_hooks(game);
}

}  // namespace qm
