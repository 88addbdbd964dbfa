// Crowded instances. Every collision query visits only the instances registered in the grid
// cells its box touches, each once, and orders only its matches: a frame costs the sum over
// its queries of the instances near each, so a crowd of n over c cells of 64 x 64 px costs
// about n * n / c visits per query kind. A map may place at most 24 objects in one such square
// (twice the main world's most), which bounds that crowding where a level starts.
//   BM_CrowdedBeetles/beetles:N   N beetles at random in 900 x 700 px (1500: about 10 to a
//                                 square; 2000 there pass the limit in some square), walking
//                                 into each other; "per_cell" is n / c
//   BM_CrowdAtTheLimit            the worst a map can start with around its hero: 24 beetles in
//                                 every square of 4096 x 1920 px (46,080)
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>

#include "record/headless_platform.hpp"
#include "strip_level.hpp"

namespace qm {
namespace {

using Add = std::function<void(const char*, double, double)>;

// A played level of w x h px with a floor, the hero in the middle and what `place` adds.
std::string write_crowd(const std::string& name, int w, int h,
                        const std::function<void(const Add&)>& place) {
    nlohmann::json objects = nlohmann::json::array();
    int id = 1;
    auto add = [&](const char* type, double x, double y) {
        bench::add_object(objects, id, type, x, y);
    };
    bench::add_object(objects, id, "block", 0, h - 60, w, 60);
    add("player", w / 2, h - 80);
    add("hud", w / 2, h - 80);
    add("sky", w / 2, h - 80);
    add("checkpoint", w / 2, h - 80);
    place(add);
    nlohmann::json map = {
        {"type", "map"},
        {"orientation", "orthogonal"},
        {"infinite", false},
        {"width", w / 32},
        {"height", h / 32},
        {"tilewidth", 32},
        {"tileheight", 32},
        {"layers",
         {{{"id", 1}, {"name", "objects"}, {"type", "objectgroup"}, {"objects", objects}}}},
        {"tilesets", nlohmann::json::array()},
    };
    std::string path =
        (std::filesystem::temp_directory_path() / ("quillmoor_crowd_bench_" + name + ".tmj"))
            .string();
    std::ofstream(path) << map.dump();
    return path;
}

// Plays the level for a second, then measures the same two seconds of play for each size.
void play_crowd(benchmark::State& state, const std::string& map) {
    HeadlessOptions o;
    HeadlessPlatform p(o);
    RoomId room = p.engine->add_room("crowd", map);
    p.start();
    p.game->g.profile = 11;
    p.engine->goto_room(room);
    for (int i = 0; i < 60; ++i) p.frame();
    for (auto _ : state) p.frame();
    state.counters["instances"] = static_cast<double>(p.engine->all().size());
    state.counters["active"] = static_cast<double>(p.engine->active_count());
    state.SetLabel(p.engine->room_name());
}

void BM_CrowdedBeetles(benchmark::State& state) {
    const int beetles = static_cast<int>(state.range(0));
    play_crowd(state, write_crowd(std::to_string(beetles), 1280, 960, [&](const Add& add) {
                   std::mt19937 r(1);
                   std::uniform_real_distribution<double> ux(100, 1000), uy(200, 900);
                   for (int i = 0; i < beetles; ++i) add("beatle", ux(r), uy(r));
               }));
    state.counters["per_cell"] = beetles / (900.0 * 700.0 / (64 * 64));
}
BENCHMARK(BM_CrowdedBeetles)
    ->ArgName("beetles")
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(1500)
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond);

void BM_CrowdAtTheLimit(benchmark::State& state) {
    play_crowd(state, write_crowd("limit", 4096, 1984, [](const Add& add) {
                   for (int sx = 0; sx < 4096 / 64; ++sx)
                       for (int sy = 0; sy < 1920 / 64; ++sy)
                           // the square of the hero, its hud, sky and checkpoint holds four fewer
                           for (int k = sx == 32 && sy == 29 ? 4 : 0; k < kMaxObjectsPerSquare; ++k)
                               add("beatle", sx * 64 + k % 8 * 8 + 2, sy * 64 + k / 8 * 16 + 4);
               }));
}
BENCHMARK(BM_CrowdAtTheLimit)->Iterations(120)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm
