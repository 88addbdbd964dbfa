#include "gameplay/vine.hpp"

#include <algorithm>
#include <cmath>

namespace qm {

using namespace vine_tuning;

void Vine::on_create() {
    depth = kDepth;
}

void Vine::on_draw() {
    const View& v = eng().views[0];
    if (!(v.x < x + kTile && x < v.x + v.w)) return;
    int tiles = std::max(1, static_cast<int>(std::lround(image_yscale.get())));
    // From the bottom tile up, until a tile lies wholly above the view.
    for (int i = tiles - 1; i >= 0; --i) {
        double top = y + kTile * i;
        if (top + kTile <= v.y) break;
        if (top < v.y + v.h) eng().draw.sprite(sprite_index, 0, x, top);
    }
}

}  // namespace qm
