// What recording adds to a frame of the main world (room game, the largest room): the input
// comparison and the flush of every frame, and the check line of every 60th frame (every
// global, every instance and the save files hashed, the changed items written).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "record/headless_platform.hpp"
#include "record/recording.hpp"

namespace qm {
namespace {

struct RecordedWorld {
    HeadlessPlatform p{HeadlessOptions{}};
    RecordedWorld() {
        p.files->write("Quillmoor_Save_0", "W0dlbmVyYWxdCkxhbmc9MAo=");  // Lang=0
        p.start();
        p.engine->goto_room(room_game);
        for (int i = 0; i < 31; ++i) p.frame();
    }
};

void BM_RecordedFrame(benchmark::State& state) {
    RecordedWorld w;
    RecordingWriter out("/dev/null");
    InputWatch watch;
    std::vector<ScriptEvent> events;
    for (auto _ : state) {
        watch.before(w.p.engine->input);
        events.clear();
        watch.changes(w.p.engine->input, 0, events);
        out.flush();
    }
}
BENCHMARK(BM_RecordedFrame)->Unit(benchmark::kMicrosecond);

void BM_CheckLine(benchmark::State& state) {
    RecordedWorld w;
    RecordingWriter out("/dev/null");
    for (auto _ : state) {
        w.p.frame();
        out.check(0, collect_state(*w.p.engine, *w.p.game, *w.p.files, false));
        out.flush();
    }
    state.counters["items"] =
        static_cast<double>(collect_state(*w.p.engine, *w.p.game, *w.p.files, false).hashes.size());
}
BENCHMARK(BM_CheckLine)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm
