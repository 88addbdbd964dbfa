#include "runner.hpp"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "audio/sounds.hpp"
#include "engine/input.hpp"
#include "frame/global_controller.hpp"
#include "persistence/ini.hpp"
#include "recording.hpp"

namespace qm {

const char* kRunnerUsage =
    "usage: quillmoor-run --frames N [options]\n"
    "  --data DIR            save folder (default: a fresh temporary folder)\n"
    "  --content DIR         content folder (default: the source tree's content/)\n"
    "  --os NAME             windows, macos, linux, ios, android, winphone, tizen, win8native, uwp\n"
    "  --os-version N        the system's version code (macOS: major<<24 | minor<<12 | patch)\n"
    "  --touchscreen 0|1  --gamepads 0|1  --saf 0|1  --keyboard 0|1\n"
    "  --window WxH (default 1366x768)  --dpi N (default 96)  --fullscreen 0|1  --seed N\n"
    "  --script FILE         input events, one a line: FRAME VERB ARGS\n"
    "  --dump F1,F2,...      the game's state as one JSON line after each of these frames\n"
    "  --dump-every N        ... and after every Nth frame\n"
    "  --shot FRAME:FILE.png a screenshot of that frame (repeatable)\n"
    "  --room NAME|FILE.tmj  go to that room (or that map) at the end of frame 0\n"
    "  --replay FILE         play a recording of the game again and check it (no --frames)\n"
    "  --soak SEED           play every room with random input from SEED for N frames\n"
    "  --soak-visit N        ... about N frames per room visit (default 1500)\n";

namespace {

long whole(const std::string& s, const char* what) {
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0' || v < 0) throw UsageError(std::string("bad ") + what + ": " + s);
    return v;
}

bool flag01(const std::string& s, const char* what) {
    if (s == "0") return false;
    if (s == "1") return true;
    throw UsageError(std::string(what) + " takes 0 or 1");
}

}  // namespace

RunnerOptions parse_runner_options(int argc, char** argv) {
    RunnerOptions o;
    bool have_frames = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw UsageError(a + " needs a value");
            return argv[++i];
        };
        if (a == "--frames") {
            o.frames = whole(value(), "frame count");
            have_frames = true;
        } else if (a == "--data") {
            o.platform.data_dir = value();
        } else if (a == "--content") {
            o.platform.content_dir = value();
        } else if (a == "--os") {
            std::string n = value();
            auto os = os_from_name(n);
            if (!os) throw UsageError("unknown system: " + n);
            o.platform.os = *os;
        } else if (a == "--os-version") {
            o.platform.os_version = static_cast<double>(whole(value(), "version"));
        } else if (a == "--touchscreen") {
            o.platform.touchscreen = flag01(value(), "--touchscreen");
        } else if (a == "--gamepads") {
            o.platform.gamepads = flag01(value(), "--gamepads");
        } else if (a == "--saf") {
            o.platform.saf = flag01(value(), "--saf");
        } else if (a == "--keyboard") {
            o.platform.keyboard = flag01(value(), "--keyboard");
        } else if (a == "--window") {
            std::string v = value();
            auto x = v.find('x');
            if (x == std::string::npos) throw UsageError("--window takes WxH");
            o.platform.window_w = static_cast<int>(whole(v.substr(0, x), "width"));
            o.platform.window_h = static_cast<int>(whole(v.substr(x + 1), "height"));
            if (o.platform.window_w <= 0 || o.platform.window_h <= 0) throw UsageError("--window takes WxH");
        } else if (a == "--dpi") {
            o.platform.dpi = static_cast<double>(whole(value(), "dpi"));
        } else if (a == "--fullscreen") {
            o.platform.fullscreen = flag01(value(), "--fullscreen");
        } else if (a == "--seed") {
            o.platform.seed = static_cast<std::uint64_t>(whole(value(), "seed"));
        } else if (a == "--script") {
            o.script_file = value();
        } else if (a == "--dump") {
            std::stringstream ss(value());
            std::string item;
            while (std::getline(ss, item, ',')) o.dump_frames.insert(whole(item, "dump frame"));
        } else if (a == "--dump-every") {
            o.dump_every = whole(value(), "dump interval");
        } else if (a == "--shot") {
            std::string v = value();
            auto c = v.find(':');
            if (c == std::string::npos) throw UsageError("--shot takes FRAME:FILE.png");
            o.shots.emplace_back(whole(v.substr(0, c), "shot frame"), v.substr(c + 1));
            o.platform.screenshots = true;
        } else if (a == "--room") {
            o.start_room = value();
        } else if (a == "--replay") {
            o.replay_file = value();
        } else if (a == "--soak") {
            o.soak = true;
            o.soak_seed = static_cast<std::uint64_t>(whole(value(), "seed"));
        } else if (a == "--soak-visit") {
            o.soak_visit = whole(value(), "visit length");
        } else if (a == "--help" || a == "-h") {
            throw UsageError("");
        } else {
            throw UsageError("unknown option " + a);
        }
    }
    if (!have_frames && o.replay_file.empty()) throw UsageError("--frames N is required");
    return o;
}

void apply_event(HeadlessPlatform& p, const ScriptEvent& ev, std::vector<std::string>& shots) {
    Engine& e = *p.engine;
    Input& in = e.input;
    const std::string& v = ev.verb;
    if (v == "key") {
        in.key_event(key_code(ev.args[0], p.host.system == Os::android), ev.action == "down");
    } else if (v == "mouse") {
        if (ev.action == "move") in.pointer_move(0, ev.numbers[0], ev.numbers[1]);
        else in.pointer_button(0, ev.action == "down");
    } else if (v == "touch") {
        int f = static_cast<int>(ev.numbers[0]);
        if (ev.action != "up") in.pointer_move(f, ev.numbers[1], ev.numbers[2]);
        if (ev.action == "down") in.pointer_button(f, true);
        if (ev.action == "up") in.pointer_button(f, false);
    } else if (v == "pad") {
        apply_pad_event(p.pads, ev);
    } else if (v == "window") {
        p.window.resize(static_cast<int>(ev.numbers[0]), static_cast<int>(ev.numbers[1]));
    } else if (v == "dpi") {
        p.window.display_dpi = ev.numbers[0];
    } else if (v == "fullscreen") {
        p.window.is_fullscreen = ev.numbers[0] > 0.5;
    } else if (v == "suspend") {
        p.window.suspend_pending = true;
    } else if (v == "host") {
        const std::string& a = ev.action;
        bool on = !ev.numbers.empty() && ev.numbers[0] > 0.5;
        if (a == "keyboard") p.host.keyboard = on;
        else if (a == "touchscreen") p.host.touchscreen = on;
        else if (a == "saf") p.host.saf = on;
        else if (a == "mouse_moved") p.host.mouse_moved = on;
        else if (a == "legacy_pads") p.host.legacy_pads = on;
        else if (a == "touch_or_mouse") p.host.touch_or_mouse = static_cast<int>(ev.numbers[0]);
        else if (a == "mapped") p.host.mapped_pads.insert(ev.args[0]);
        else if (a == "imported") p.host.imported = ev.args[0];
        else if (a == "answer") p.host.answers.push_back(on);
    } else if (v == "shot") {
        shots.push_back(ev.args[0]);
    } else if (v == "room") {
        RoomId r = e.room_id(ev.args[0]);
        if (r >= 0) e.goto_room(r);
    }
}

namespace {

class JsonFields final : public FieldVisitor {
public:
    JsonFields(nlohmann::json& out, const Engine& e) : out_(out), e_(e) {}
    void field(const char* name, double& v) override { out_[name] = v; }
    void field(const char* name, std::string& v) override { out_[name] = v; }
    void field(const char* name, Ref& v) override {
        const Instance* i = e_.get(v);
        out_[name] = i ? nlohmann::json(i->number >= 0 ? i->number : i->id()) : nlohmann::json(-1);
    }
    void field(const char* name, std::vector<double>& v) override { out_[name] = v; }
    void field(const char* name, std::vector<std::string>& v) override { out_[name] = v; }

private:
    nlohmann::json& out_;
    const Engine& e_;
};

}  // namespace

std::string dump_state(HeadlessPlatform& p, long frame) {
    Engine& e = *p.engine;
    Game& g = *p.game;
    nlohmann::json j;
    j["frame"] = frame;
    j["room"] = e.room_name();
    nlohmann::json globals;
    JsonFields gv(globals, e);
    visit_globals(g.g, gv);
    j["globals"] = globals;
    if (GlobalController* gc = the_controller(g)) {
        nlohmann::json c;
        JsonFields cv(c, e);
        gc->visit_fields(cv);
        j["controller"] = c;
    }
    j["width"] = g.g.width;
    j["height"] = g.g.height;
    j["window"] = {{"w", p.window.w}, {"h", p.window.h}, {"fullscreen", p.window.is_fullscreen},
                   {"frame_image", e.frame_image}};
    nlohmann::json views = nlohmann::json::array();
    for (const View& v : e.views)
        views.push_back({{"visible", v.visible}, {"x", v.x}, {"y", v.y}, {"w", v.w}, {"h", v.h},
                         {"port_w", v.port_w}, {"port_h", v.port_h}});
    j["views"] = views;
    nlohmann::json inst = nlohmann::json::array();
    for (const auto& up : e.all()) {
        Instance& i = *up;
        if (!i.alive()) continue;
        nlohmann::json o;
        o["kind"] = e.kinds.name(i.kind());
        o["number"] = i.number;
        o["x"] = i.x.get();
        o["y"] = i.y.get();
        const SpriteInfo* s = e.sprites.get(i.sprite_index);
        o["sprite"] = s ? s->name : "";
        o["image_index"] = i.image_index;
        o["visible"] = i.visible;
        o["active"] = i.active();
        JsonFields fv(o, e);
        i.visit_fields(fv);
        inst.push_back(o);
    }
    j["instances"] = inst;
    nlohmann::json sounds;
    for (SoundId s = 0; s < kSoundCount; ++s) {
        SoundState st = e.audio().state(s);
        sounds[sound_name(s)] = {{"playing", st.playing}, {"paused", st.paused}, {"gain", st.gain}};
    }
    j["sounds"] = sounds;
    nlohmann::json saves;
    for (int n = 0; n < kSaveFiles; ++n) {
        std::string name = SaveStore::file_name(n);
        if (auto text = p.files->read(name)) saves[name] = SaveStore::decode_text(*text);
    }
    j["saves"] = saves;
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

namespace {

// The runner's loop; with a recording, its save files, its start and its checks.
int run_frames(const RunnerOptions& o, const std::vector<ScriptEvent>& script, const Recording* rec,
               std::ostream& out, std::ostream& err) {
    HeadlessPlatform p(o.platform);
    std::vector<std::string> unused;
    if (rec) {
        for (int n = 0; n < kSaveFiles; ++n) {
            const auto& text = rec->start.saves[static_cast<std::size_t>(n)];
            bool done = text ? p.files->write(SaveStore::file_name(n), *text) : p.files->remove(SaveStore::file_name(n));
            if (!done) {
                err << "quillmoor-run: cannot write save file " << n << " into " << p.data_dir << "\n";
                return 2;
            }
        }
        for (const auto& ev : rec->before_start) apply_event(p, ev, unused);
    }
    p.start();
    std::multimap<long, const ScriptEvent*> by_frame;
    for (const auto& ev : script) by_frame.emplace(ev.frame, &ev);
    std::multimap<long, std::string> shots;
    for (const auto& [f, file] : o.shots) shots.emplace(f, file);
    std::map<long, const RecordedCheck*> checks;
    if (rec)
        for (const auto& c : rec->checks) checks[c.frame] = &c;
    CheckFollower follower;
    long matched = 0, f = 0;
    for (; f < o.frames && !p.engine->ended(); ++f) {
        std::vector<std::string> shot_files;
        auto range = by_frame.equal_range(f);
        for (auto it = range.first; it != range.second; ++it) apply_event(p, *it->second, shot_files);
        auto sr = shots.equal_range(f);
        for (auto it = sr.first; it != sr.second; ++it) shot_files.push_back(it->second);
        if (f == 0 && !o.start_room.empty()) {
            RoomId r = p.engine->room_id(o.start_room);
            // A map file is entered as an extra room named after the file.
            if (r < 0 && o.start_room.size() > 4 &&
                o.start_room.compare(o.start_room.size() - 4, 4, ".tmj") == 0) {
                std::string stem = o.start_room.substr(o.start_room.find_last_of('/') + 1);
                r = p.engine->add_room(stem.substr(0, stem.size() - 4), o.start_room);
            }
            if (r < 0) {
                err << "quillmoor-run: unknown room " << o.start_room << "\n";
                return 2;
            }
            p.engine->goto_room(r);
        }
        if (!shot_files.empty()) p.capture_next_frame();
        p.frame();
        for (const auto& file : shot_files)
            if (!p.save_capture(file)) err << "quillmoor-run: could not write " << file << "\n";
        if (o.dump_frames.count(f) || (o.dump_every > 0 && f % o.dump_every == 0))
            out << dump_state(p, f) << "\n";
        auto c = checks.find(f);
        if (c != checks.end()) {
            if (auto diff = follower.verify(*c->second, *p.engine, *p.game, *p.files)) {
                err << "replay: frame " << f << ": " << *diff << " differs from the recording (its line "
                    << c->second->line << ")\n";
                return 1;
            }
            ++matched;
        }
    }
    out.flush();
    if (rec) {
        if (f < o.frames) {
            err << "replay: the game ended after " << f << " frames; the recording goes on to " << o.frames << "\n";
            return 1;
        }
        out << "replay: " << matched << " checks matched over " << f << " frames\n";
    }
    return 0;
}

}  // namespace

int run_runner(const RunnerOptions& o, const std::vector<ScriptEvent>& script, std::ostream& out) {
    return run_frames(o, script, nullptr, out, std::cerr);
}

int run_replay(RunnerOptions o, const Recording& rec, std::ostream& out, std::ostream& err) {
    HeadlessOptions& po = o.platform;
    po.os = rec.start.system;
    po.os_version = rec.start.os_version;
    po.window_w = rec.start.window_w;
    po.window_h = rec.start.window_h;
    po.dpi = rec.start.dpi;
    po.fullscreen = rec.start.fullscreen;
    po.gamepads = rec.start.gamepads;
    po.seed = rec.start.seed;
    po.touchscreen = po.saf = po.keyboard = false;
    o.frames = rec.frames();
    return run_frames(o, rec.events, &rec, out, err);
}

}  // namespace qm
