#include "gameplay/thorn.hpp"

namespace qm {

namespace {
constexpr double kDepth = 20;  // with the other creatures, in front of the food and items
}

void Thorn::on_create() {
    depth = kDepth;
}

}  // namespace qm
