// A long level for the benchmarks, written at start-up: a strip of level repeated along x,
// ten placed instances per 96 px (food, four pieces of decoration, a banana, a rock, a bee, a
// beetle and a thorn; every 20 strips a ground block 1920 px wide instead of one piece of
// decoration, and a checkpoint), and the game on the headless machine playing it.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "gameplay/player.hpp"
#include "record/headless_platform.hpp"

namespace qm::bench {

constexpr int kStrip = 96;  // px of level per ten instances
constexpr int kGroundTop = 1024;

// Adds a placed object to a map's object list (a point object when it has no width).
inline void add_object(nlohmann::json& objects, int& id, const char* type, double x, double y,
                       double w = 0, double h = 0) {
    nlohmann::json o = {{"id", id++}, {"type", type}, {"name", ""},    {"x", x},         {"y", y},
                        {"width", w}, {"height", h},  {"rotation", 0}, {"visible", true}};
    if (w == 0) o["point"] = true;
    objects.push_back(o);
}

// With `grounded` strips, only the first that many carry the ground blocks and checkpoints
// (which stay awake wherever the hero is); the rest of the level is the same without them.
inline std::string write_room(int instances, int grounded = -1) {
    int strips = instances / 10;
    int ground_strips = grounded < 0 ? strips : std::min(grounded, strips);
    nlohmann::json objects = nlohmann::json::array();
    int id = 1;
    auto add = [&](const char* type, double x, double y, double w = 0, double h = 0) {
        add_object(objects, id, type, x, y, w, h);
    };
    // The ground: one wide block per 20 strips, the way levels lay out their floors.
    for (int s = 0; s < ground_strips; s += 20)
        add("block", s * kStrip, kGroundTop, 20 * kStrip, 256);
    add("player", 400, kGroundTop - 16);
    add("hud", 0, 0);
    for (int s = 0; s < strips; ++s) {
        double x = s * kStrip;
        add("food", x + 10, kGroundTop - 16, 16, 16);
        if (s % 20 != 0 || s >= ground_strips) add("decor", x + 90, kGroundTop);
        add("decor", x + 30, kGroundTop);
        add("decor", x + 50, kGroundTop);
        add("decor", x + 70, kGroundTop);
        add("banana", x + 40, kGroundTop - 200, 16, 16);
        add("rock", x + 60, kGroundTop - 16, 16, 16);
        add("bee", x + 48, kGroundTop - 120);
        // Hazards and walkers keep away from the hero's start: decoration there instead.
        bool near_start = s <= 10;
        add(near_start ? "decor" : "beatle", x + 20, kGroundTop - 12);
        if (near_start)
            add("decor", x + 80, kGroundTop);
        else
            add("thorn", x + 80, kGroundTop - 32, 32, 32);
        if (s % 20 == 0 && s < ground_strips) add("checkpoint", x + 48, kGroundTop - 16);
    }
    nlohmann::json map = {
        {"type", "map"},
        {"version", "1.8"},
        {"orientation", "orthogonal"},
        {"renderorder", "right-down"},
        {"infinite", false},
        {"width", strips * kStrip / 32},
        {"height", 40},
        {"tilewidth", 32},
        {"tileheight", 32},
        {"layers",
         {{{"id", 1}, {"name", "objects"}, {"type", "objectgroup"}, {"objects", objects}}}},
        {"tilesets", nlohmann::json::array()},
        {"properties", {{{"name", "speed"}, {"type", "int"}, {"value", 60}}}},
    };
    std::string path = (std::filesystem::temp_directory_path() /
                        ("quillmoor_hero_bench_" + std::to_string(instances) + "_" +
                         std::to_string(grounded) + ".tmj"))
                           .string();
    std::ofstream(path) << map.dump();
    return path;
}

// The game on the headless machine, in the bench room, past its first refresh.
struct Level {
    std::unique_ptr<HeadlessPlatform> p;
    explicit Level(int instances, int grounded = -1) {
        HeadlessOptions o;
        p = std::make_unique<HeadlessPlatform>(o);
        RoomId room = p->engine->add_room("hero_bench", write_room(instances, grounded));
        p->start();
        p->game->g.profile = 11;
        p->engine->goto_room(room);
        for (int i = 0; i < 12; ++i) p->frame();
    }
    Player& hero() { return *the_player(*p->game); }
};

}  // namespace qm::bench
