// Crowded instances: up to a map's most (4995 beetles, with the floor, the hero, its hud, the
// sky and a checkpoint the 5000 objects a map may place) put at random into 900 x 700 px, where
// they walk into each other. Every collision query visits only the instances registered in the
// grid cells its box touches, each once, and orders only its matches: a frame costs the sum
// over its queries of the instances near each, so a crowd of n over c cells of 64 x 64 px costs
// about n * n / c visits per query kind. The counter "per_cell" is that n / c.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "record/headless_platform.hpp"
#include "strip_level.hpp"

namespace qm {
namespace {

std::string write_crowd(int beetles) {
    nlohmann::json objects = nlohmann::json::array();
    int id = 1;
    auto add = [&](const char* type, double x, double y, double w = 0, double h = 0) {
        bench::add_object(objects, id, type, x, y, w, h);
    };
    add("block", 0, 900, 1280, 60);
    add("player", 100, 880);
    add("hud", 0, 0);
    add("sky", 0, 0);
    add("checkpoint", 100, 880);
    std::mt19937 r(1);
    std::uniform_real_distribution<double> ux(100, 1000), uy(200, 900);
    for (int i = 0; i < beetles; ++i) add("beatle", ux(r), uy(r));
    nlohmann::json map = {
        {"type", "map"}, {"orientation", "orthogonal"}, {"infinite", false},
        {"width", 40}, {"height", 30}, {"tilewidth", 32}, {"tileheight", 32},
        {"layers", {{{"id", 1}, {"name", "objects"}, {"type", "objectgroup"}, {"objects", objects}}}},
        {"tilesets", nlohmann::json::array()},
    };
    std::string path = (std::filesystem::temp_directory_path() /
                        ("quillmoor_crowd_bench_" + std::to_string(beetles) + ".tmj")).string();
    std::ofstream(path) << map.dump();
    return path;
}

void BM_CrowdedBeetles(benchmark::State& state) {
    const int beetles = static_cast<int>(state.range(0));
    HeadlessOptions o;
    HeadlessPlatform p(o);
    RoomId room = p.engine->add_room("crowd", write_crowd(beetles));
    p.start();
    p.game->g.profile = 11;
    p.engine->goto_room(room);
    for (int i = 0; i < 60; ++i) p.frame();
    for (auto _ : state) p.frame();
    state.counters["instances"] = static_cast<double>(p.engine->all().size());
    state.counters["active"] = static_cast<double>(p.engine->active_count());
    state.SetLabel(p.engine->room_name());
    state.counters["per_cell"] = beetles / (900.0 * 700.0 / (64 * 64));
}
BENCHMARK(BM_CrowdedBeetles)->ArgName("beetles")->Arg(500)->Arg(1000)->Arg(2500)->Arg(4995)
    ->Iterations(120)->Unit(benchmark::kMillisecond);  // the same two seconds of play for each

}  // namespace
}  // namespace qm
