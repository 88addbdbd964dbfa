// The hero's frame in a long level: every 5 frames the activation refresh switches off all
// but the neighbourhood of the hero, so the cost of a frame should hardly grow with the room.
// Sizes from 2,500 to 100,000 instances (the level of strip_level.hpp).
#include <benchmark/benchmark.h>

#include "strip_level.hpp"

namespace qm {
namespace {

using bench::Level;

void BM_HeroLevelFrame(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    int frames = 0;
    for (auto _ : state) {
        level.p->frame();
        ++frames;
    }
    state.counters["placed"] = static_cast<double>(level.p->engine->all().size());
    state.counters["active"] = static_cast<double>(level.p->engine->active_count());
}
BENCHMARK(BM_HeroLevelFrame)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMicrosecond);

// A frame in which one instance goes (food eaten, a drop gone): freeing it should not cost the
// room.
void BM_HeroLevelFrameWithARemoval(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    Engine& e = *level.p->engine;
    for (auto _ : state) {
        e.destroy(*e.create(decor, 0, 0));
        level.p->frame();
    }
}
BENCHMARK(BM_HeroLevelFrameWithARemoval)
    ->Arg(2500)
    ->Arg(20000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

void BM_ActivationRefresh(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    for (auto _ : state) level.hero().activation_refresh();
    state.counters["active"] = static_cast<double>(level.p->engine->active_count());
}
BENCHMARK(BM_ActivationRefresh)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm
