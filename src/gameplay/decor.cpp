#include "gameplay/decor.hpp"

namespace qm {

namespace {
constexpr double kDepth = 500;
constexpr double kSway = 0.05;  // frames per frame: a slow sway for pieces with several frames
}  // namespace

void Decor::on_create() {
    depth = kDepth;
    image_speed = kSway;
}

}  // namespace qm
