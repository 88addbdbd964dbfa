// A frame of the real main world (room game, the largest room) with the real content: the
// logic alone, and the logic with the frame drawn in software at 1366 x 768.
#include <benchmark/benchmark.h>

#include "record/headless_platform.hpp"

namespace qm {
namespace {

void BM_MainWorldFrame(benchmark::State& state) {
    bool drawn = state.range(0) != 0;
    HeadlessOptions o;
    o.screenshots = drawn;
    HeadlessPlatform p(o);
    p.files->write("Quillmoor_Save_0", "W0dlbmVyYWxdCkxhbmc9MAo=");  // Lang=0
    p.start();
    p.engine->goto_room(room_game);
    p.frame();
    for (int i = 0; i < 30; ++i) p.frame();  // the first activation refreshes
    for (auto _ : state) {
        if (drawn) p.capture_next_frame();
        p.frame();
    }
    state.counters["instances"] = static_cast<double>(p.engine->all().size());
    state.counters["active"] = static_cast<double>(p.engine->active_count());
}
BENCHMARK(BM_MainWorldFrame)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm
