// A frame of the living world: a 6400 x 1280 room with 96 of each creature on eight lanes of
// ground, crumbling platforms, turning blocks, vines, thirty spouts keeping 200 water drops
// in the air and the rain of after_hours over it all. The room is
// tests/rooms/world_bench.tmj (written by tests/rooms/make_world_rooms.py).
//
//   WorldFrame/logic   the frame's phases with drawing switched off
//   WorldFrame/drawn   the whole frame, its draw events going to a renderer that draws nothing
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "frame/game.hpp"
#include "record/headless_platform.hpp"

namespace qm {
namespace {

struct BusyWorld {
    std::unique_ptr<HeadlessPlatform> p;
    BusyWorld() {
        HeadlessOptions o;
        p = std::make_unique<HeadlessPlatform>(o);
        p->engine->add_room(room_file_name(room_after_hours),
                            std::string(QUILLMOOR_CONTENT_DIR) + "/../tests/rooms/world_bench.tmj");
        p->start();
        p->engine->goto_room(room_after_hours);
        // Long enough for the drops to reach their cap and the first clouds to drift in.
        for (int i = 0; i < 400; ++i) p->frame();
    }
    int drops() const { return p->engine->count(water_drop); }
    std::size_t raindrops() const { return p->engine->particles.particle_count(); }
};

void WorldFrame(benchmark::State& state) {
    BusyWorld w;
    Engine& e = *w.p->engine;
    bool drawn = state.range(0) != 0;
    for (auto _ : state) {
        e.step_frame();
        e.draw.enabled = drawn;
        e.draw_frame();
        e.finish_frame();
    }
    state.counters["instances"] = static_cast<double>(e.active_count());
    state.counters["drops"] = w.drops();
    state.counters["particles"] = static_cast<double>(w.raindrops());
}
BENCHMARK(WorldFrame)->Arg(0)->Arg(1)->ArgNames({"drawn"})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm
