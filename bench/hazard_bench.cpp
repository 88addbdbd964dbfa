// A frame in which the hero touches a hazard, in long levels of 1,000 to 100,000 placed
// instances (strip_level.hpp). No checkpoint is marked, so the hero stays on the thorn and the
// hazard's reset runs in every frame: every item that moved since the level started goes back
// to its start, then the activation refresh. Its cost should not grow with the room.
//
//   BM_Table_HazardFrame           ground blocks and checkpoints along the first 19,200 px
//                                  (10 of each, a stretch longer than the main world), the
//                                  rest of the level without them
//   BM_HazardFrameAwakeEverywhere  a block and a checkpoint every 1,920 px all along: those
//                                  stay awake wherever the hero is, so their phases, refresh
//                                  and drawing grow with the level (1,000 of them at 100k)
#include <benchmark/benchmark.h>

#include "gameplay/thorn.hpp"
#include "strip_level.hpp"

namespace qm {
namespace {

void hazard_frames(benchmark::State& state, int grounded) {
    bench::Level level(static_cast<int>(state.range(0)), grounded);
    Engine& e = *level.p->engine;
    Player& hero = level.hero();
    Instance* t = e.create(thorn, hero.x, hero.y);
    // A thorn's origin is its top-left corner: its box is centred on the hero's.
    const Box& hb = hero.bbox();
    const Box& tb = t->bbox();
    t->x = t->x + (hb.l + hb.r - tb.l - tb.r) / 2;
    t->y = t->y + (hb.t + hb.b - tb.t - tb.b) / 2;
    int hazards = 0;
    for (auto _ : state) {
        level.p->frame();
        if (e.overlaps(hero, *t)) ++hazards;
    }
    if (hazards != static_cast<int>(state.iterations()))
        state.SkipWithError("the hero left the thorn");
    state.counters["placed"] = static_cast<double>(e.all().size());
    state.counters["active"] = static_cast<double>(e.active_count());
}

void BM_Table_HazardFrame(benchmark::State& state) {
    hazard_frames(state, 200);
}
BENCHMARK(BM_Table_HazardFrame)->Arg(1000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_HazardFrameAwakeEverywhere(benchmark::State& state) {
    hazard_frames(state, -1);
}
BENCHMARK(BM_HazardFrameAwakeEverywhere)
    ->Arg(1000)
    ->Arg(20000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm
