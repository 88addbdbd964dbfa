// The sky of every room: a flat colour behind everything, a cloud every 150 to 300 frames
// (none in the tutorial, none while paused), and in after_hours the rain over the whole
// room, already falling in the first frame.
#pragma once

#include "frame/object.hpp"

namespace qm {

class Sky final : public GameObject {
public:
    static constexpr KindId kKind = sky;
    // Its timers.
    static constexpr int kTimerCloud = 0;  // the next cloud
    Color sky_color = rgb(0, 255, 255);
    Color cloud_color = kWhite;
    // The rain of after_hours (particle ids, -1 when none).
    int rain_system = -1;
    int rain_type = -1;
    int rain_emitter = -1;

    void on_create() override;
    void on_timer(int n) override;
    void on_draw() override;
    void on_room_end() override;
    void visit_fields(FieldVisitor& v) override;

private:
    void make_rain();
    void release_rain();
};

// The pause stops the rain where it is (the drops hang and are still drawn) and resuming
// lets it fall on.
void sky_rain_pause(Game& game, bool paused);

// The sky and cloud colours of a room.
struct SkyColors {
    Color sky, cloud;
};
SkyColors sky_colors(RoomId room);

}  // namespace qm
