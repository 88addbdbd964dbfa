#include "frame/object.hpp"
#include "gameplay/register_parts.hpp"

namespace qm {

void register_world_kinds(Game& game) { (void)game; }

}  // namespace qm
