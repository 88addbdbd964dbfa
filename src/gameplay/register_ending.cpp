// The tutorial's signs and the two actors of the ending.
#include "frame/object.hpp"
#include "gameplay/butterfly.hpp"
#include "gameplay/cocoon.hpp"
#include "gameplay/register_parts.hpp"
#include "gameplay/tutorial_message.hpp"

namespace qm {

void register_ending_kinds(Game& game) {
    const SpriteIds& s = game.spr;
    // A sign's area is its mask; it draws nothing in the world.
    register_kind<TutorialMessage>(game, -1, s.sign_area);
    register_kind<Cocoon>(game, -1, s.cocoon);
    register_kind<Butterfly>(game, -1, s.butterfly);
}

}  // namespace qm
