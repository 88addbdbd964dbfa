#include "frame/object.hpp"

namespace qm {

void register_input_kinds(Game& game) { (void)game; }

}  // namespace qm
