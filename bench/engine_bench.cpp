// A frame of the runtime with thousands of instances: phases, motion, collision events
// and the grid queries behind them.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/engine.hpp"
#include "platform/disk_files.hpp"
#include "platform/headless/fixed_metrics.hpp"
#include "platform/headless/headless_host.hpp"
#include "platform/headless/silent_audio.hpp"

namespace qm {
namespace {

// Measures Engine::run_frame on rows of walkers over wall floors, with headless or silent services
// around the engine so that little but the runtime is timed. World registers the two kinds, starts
// an empty room and fills it from code; the benchmark then runs frames on that one world, so
// positions and speeds carry over between iterations. Walker supplies the load, with two place
// queries a step and collisions against walls.
constexpr KindId kWall = 0, kWalker = 1;

class Walker final : public Instance {
  public:
    double dir = 1;
    int bumps = 0;
    void on_step() override {
        // Turning comes before the move, so a blocked walker steps the other way in the same
        // frame.
        if (!engine().place_free(*this, x + 2 * dir, y)) dir = -dir;
        x += 2 * dir;
        // Probing one pixel down tells standing from falling: gravity acts only while that spot is
        // free.
        if (engine().place_free(*this, x, y + 1))
            gravity = 0.6;
        else
            gravity = 0;
    }
    const std::vector<KindId>& collision_partners() const override {
        // Static because a reference is returned. Only walls are listed, so walkers don't name
        // each other as partners.
        static const std::vector<KindId> p{kWall};
        return p;
    }
    void on_collision(Instance&) override {
        ++bumps;
        vspeed = 0;
    }
};

struct World {
    HeadlessWindow window;
    HeadlessHost host;
    FramePads pads;
    SilentAudio audio;
    NullRenderer renderer;
    FixedMetrics metrics;
    DiskFileStore files{"/tmp/"};
    std::unique_ptr<Engine> eng;

    explicit World(int walkers) {
        Services s{&renderer, &metrics, &audio, &files, &host, &window, &pads};
        // The engine is given pointers to the members above; being declared last, it is destroyed
        // before them.
        eng = std::make_unique<Engine>(s);
        SpriteInfo box;
        box.name = "box";
        box.frames = {{0, 0, 32, 32}};
        box.width = box.height = 32;
        box.bbox = Box{0, 0, 32, 32};
        SpriteId sp = eng->sprites.add(box);
        eng->kinds.add(kWall, "wall", -1, [] {
            auto w = std::make_unique<Instance>();
            w->solid = true;
            return w;
        });
        eng->kinds.set_sprite(kWall, sp);
        eng->kinds.add(kWalker, "walker", -1, [] { return std::make_unique<Walker>(); });
        eng->kinds.set_sprite(kWalker, sp);
        // Forty walkers to a row: 500 give 13 rows and 2,600 wall pieces. An exact multiple of 40
        // leaves the last row without walkers.
        int rows = walkers / 40 + 1;
        // An empty map of the right size, then floors and walkers made in code.
        std::string path = "/tmp/qm_bench_room.tmj";
        {
            FILE* f = std::fopen(path.c_str(), "w");
            std::fprintf(f,
                         "{\"width\":%d,\"height\":%d,\"tilewidth\":32,\"tileheight\":32,"
                         "\"orientation\":\"orthogonal\",\"layers\":[]}",
                         40 * 5, rows * 4);
            // Closing writes out the buffered text, so it must come before the engine loads the
            // room.
            std::fclose(f);
        }
        eng->start(eng->add_room("bench", path));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 200; ++c) eng->create(kWall, c * 32, r * 128 + 96);
        // Walkers stand 160 px apart, and rows are 128 px (4 tiles) apart. Starting at 60 with a
        // 32 px box puts their feet about 4 px above the floor at 96, so they first fall.
        for (int i = 0; i < walkers; ++i)
            eng->create(kWalker, (i % 40) * 160 + 16, (i / 40) * 128 + 60);
    }
};

void BM_FrameWithWalkers(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)));
    for (auto _ : state) w.eng->run_frame();
    state.counters["instances"] = static_cast<double>(w.eng->all().size());
}
BENCHMARK(BM_FrameWithWalkers)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm
