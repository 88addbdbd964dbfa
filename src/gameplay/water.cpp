#include "gameplay/water.hpp"

#include <algorithm>
#include <cmath>

#include "frame/room_flow.hpp"

namespace qm {

using namespace water_tuning;

void Water::on_create() {
    depth = kWaterDepth;
    image_speed = 0;
}

void Water::on_draw() {
    const Box& b = bbox();
    if (b.empty() || sprite_index < 0) return;
    // Whole tiles, stretched a little where the box is not a multiple of the tile size.
    int cols = std::max(1, static_cast<int>(std::lround((b.r - b.l) / kTile)));
    int rows = std::max(1, static_cast<int>(std::lround((b.b - b.t) / kTile)));
    double tw = (b.r - b.l) / cols, th = (b.b - b.t) / rows;
    Game& gm = game();
    allow_alpha(gm, 1);
    Draw& d = eng().draw;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            d.sprite_stretched(sprite_index, r == 0 ? kSurfaceFrame : kBodyFrame, b.l + c * tw,
                               b.t + r * th, tw, th, image_blend, image_alpha);
    end_alpha(gm);
}

}  // namespace qm
