// The sky of every room: a flat colour behind everything, a cloud every 150 to 300 frames
// (none in the tutorial, none while paused), and in after_hours the rain over the whole
// room, already falling in the first frame.
#pragma once

#include "frame/object.hpp"

namespace qm {

// Its tuning: the numbers of how it behaves, in px and frames (60 a second).
namespace sky_tuning {
inline constexpr double kDepth = 10000000;  // behind everything, the clouds included
inline constexpr double kCloudWait = 150;   // frames, plus a random 0 to 150
inline constexpr double kCloudBand = 700;   // px above the room's bottom edge no cloud starts in
// The rain: raindrops falling 8 px per frame 15 degrees left of straight down, streamed 2 a
// frame from a line just above the room that reaches past its right edge (the drift to the
// left would leave that side dry). A drop lives 105 frames, or as long as it takes to fall
// through a taller room (after_hours is 1,408 px tall; 105 frames reach about 800 px), and
// the line reaches 200 px past the edge plus the extra drift of that longer life.
inline constexpr double kRainDepth = -1000;
inline constexpr double kRainSpeed = 8;
inline constexpr double kRainDirection = 255;  // degrees, 0 right, 90 up
inline constexpr double kRainTurn = 90;        // drawn turned from its direction of motion
inline constexpr double kRainLife = 105;       // frames, at the least
inline constexpr double kRainLineY = -16;
inline constexpr double kRainOverhang = 200;  // px past the right edge, for a 105-frame life
inline constexpr double kRainPerFrame = 2;
inline constexpr double kRainDropHalf =
    8;  // px, half a drop's length: its tail leaves the room too
inline constexpr double kPi = 3.14159265358979323846;
}  // namespace sky_tuning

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
