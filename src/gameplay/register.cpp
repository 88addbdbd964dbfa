#include "frame/object.hpp"

namespace qm {

void register_gameplay_kinds(Game& game) { (void)game; }

}  // namespace qm
