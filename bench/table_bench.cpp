// The drawing and screenshot rows of the performance table, on the real game and content:
//
//   BM_Table_SoftwareDraw/<room>/<W>x<H>   drawing one frame of a room with SDL's software
//                                          renderer into a window-sized image (the logic of
//                                          the frame is not timed, nor reading the image back)
//   BM_Table_RunnerShot/<W>x<H>            writing one captured frame as a PNG file
//
// The whole-process rows (renderer CPU, start to first frame, peak memory) are measured on
// the real window by tools/perf/window_figures.sh.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "frame/game.hpp"
#include "platform/headless/shot_renderer.hpp"
#include "record/headless_platform.hpp"

namespace qm {
namespace {

std::unique_ptr<HeadlessPlatform> game_in(RoomId room, int w, int h) {
    HeadlessOptions o;
    o.screenshots = true;
    o.window_w = w;
    o.window_h = h;
    auto p = std::make_unique<HeadlessPlatform>(o);
    p->files->write("Quillmoor_Save_0",
                    "W0dlbmVyYWxdCkxhbmc9MAo=");  // Lang=0: no language question
    p->start();
    p->engine->goto_room(room);
    // Long enough for the menu camera to settle and the first activation refreshes to run.
    for (int i = 0; i < 90; ++i) p->frame();
    return p;
}

void BM_Table_SoftwareDraw(benchmark::State& state, RoomId room, int w, int h) {
    auto p = game_in(room, w, h);
    auto* shot = static_cast<ShotRenderer*>(p->renderer.get());
    shot->read_back = false;
    Engine& e = *p->engine;
    // One frame drawn before timing: the images are decoded when they are first drawn.
    for (int i = 0; i < 2; ++i) {
        e.draw.enabled = true;
        e.step_frame();
        shot->arm();
        e.draw_frame();
        e.finish_frame();
    }
    shot->drawing().wait_for_images();  // the rest of the room's images, decoding meanwhile
    for (auto _ : state) {
        state.PauseTiming();
        e.draw.enabled = true;
        e.step_frame();
        shot->arm();
        state.ResumeTiming();
        e.draw_frame();
        state.PauseTiming();
        e.finish_frame();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_Table_SoftwareDraw, main_world / 1366x768, room_game, 1366, 768)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Table_SoftwareDraw, main_menu / 1366x768, room_main_menu, 1366, 768)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Table_SoftwareDraw, tutorial / 1366x768, room_tutorial, 1366, 768)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Table_SoftwareDraw, after_hours / 1366x768, room_after_hours, 1366, 768)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Table_SoftwareDraw, main_world / 2560x1440, room_game, 2560, 1440)
    ->Unit(benchmark::kMillisecond);

void BM_Table_RunnerShot(benchmark::State& state) {
    auto p = game_in(room_game, 1366, 768);
    p->capture_next_frame();
    p->frame();
    std::string path =
        (std::filesystem::temp_directory_path() / "quillmoor-bench-shot.png").string();
    for (auto _ : state)
        if (!p->save_capture(path)) state.SkipWithError("cannot write the screenshot");
    std::error_code ec;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path, ec));
    std::filesystem::remove(path, ec);
}
BENCHMARK(BM_Table_RunnerShot)->Name("BM_Table_RunnerShot/1366x768")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm
