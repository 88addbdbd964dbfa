// Every played room and menu background has backdrops from the top of anything its camera can
// show down to its bottom edge: image layers that repeat sideways and scroll with the room
// vertically, so no height of the view falls back to the bare sky colour alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/room.hpp"

namespace qm {
namespace {

// The height of a PNG, read from its header.
int png_height(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    if (!in) return 0;
    return (head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23];
}

constexpr double kHalfView = 384;  // px above the hero that the widest game view shows (768 / 2)

TEST(Backdrops, CoverEveryHeightTheCameraShows) {
    for (const char* name : {"game", "after_hours", "tutorial", "main_menu", "settings",
                             "bonus_levels", "credits", "stats"}) {
        SCOPED_TRACE(name);
        RoomData r =
            load_room(std::string(QUILLMOOR_CONTENT_DIR) + "/rooms/" + name + ".tmj", name);
        double highest = r.height;
        for (const PlacedObject& o : r.objects)
            if (o.type == "food") highest = std::min(highest, o.y);
        double top = std::max(0.0, highest - kHalfView);
        for (double y = top; y < r.height; y += 8) {
            bool covered = false;
            for (const ImageLayer& l : r.image_layers)
                if (l.repeat_x && l.parallax_y == 1 && l.y <= y &&
                    y < l.y + png_height(l.image_path))
                    covered = true;
            ASSERT_TRUE(covered) << "no backdrop at y " << y;
        }
    }
}

}  // namespace
}  // namespace qm
