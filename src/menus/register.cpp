#include "frame/object.hpp"

namespace qm {

void register_menu_kinds(Game& game) { (void)game; }

}  // namespace qm
