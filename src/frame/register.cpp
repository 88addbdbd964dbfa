/*
 * Registers the three frame kinds; game.spr must be filled first, because sprite ids are read
 * here.
 */
#include "frame/global_controller.hpp"
#include "frame/intro_bug.hpp"
#include "frame/object.hpp"

namespace qm {

void register_frame_kinds(Game& game) {
    register_kind<GlobalController>(game, -1);
    register_kind<IntroBug>(game, -1, game.spr.intro_bug);
    register_kind<IntroFigure>(game, -1, game.spr.intro);
}

}  // namespace qm
