/*
 * Turns the command line into RunnerOptions and drives a HeadlessPlatform frame by frame, writing
 * JSON state dumps and screenshots on the way. run_runner and run_replay both end in run_frames;
 * the replay first puts the recording's start values over the platform options and guards a save
 * folder given by the user. In the loop a frame's events are applied before p.frame(), and
 * screenshots, dumps and recorded checks then look at the result. dump_state shows the host and
 * audio call logs without clearing them, so a dump has to be followed by forget_calls.
 */
#include "runner.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>

#include "audio/sounds.hpp"
#include "content_check/content_check.hpp"
#include "engine/input.hpp"
#include "frame/global_controller.hpp"
#include "input/gamepads.hpp"
#include "persistence/ini.hpp"
#include "platform/headless/recording_audio.hpp"
#include "record/recording.hpp"

namespace qm {

// Goes to stderr after the message of a UsageError. parse_runner_options does not read this text,
// so an option added or changed there needs its line here as well.
const char* kRunnerUsage =
    "usage: quillmoor-run --frames N [options]\n"
    "  --data DIR            save folder (default: a fresh temporary folder)\n"
    "  --content DIR         content folder (default: the source tree's content/)\n"
    "  --os NAME             windows, macos, linux, ios, android, winphone, tizen, win8native, "
    "uwp\n"
    "  --os-version N        the system's version code (macOS: major<<24 | minor<<12 | patch)\n"
    "  --touchscreen 0|1  --gamepads 0|1  --saf 0|1  --keyboard 0|1\n"
    "  --window WxH (default 1366x768)  --dpi N (default 96)  --fullscreen 0|1  --seed N\n"
    "  --script FILE         input events, one a line: FRAME VERB ARGS\n"
    "  --dump F1,F2,...      the game's state as one JSON line after each of these frames\n"
    "  --dump-every N        ... and after every Nth frame\n"
    "  --shot FRAME:FILE.png a screenshot of that frame (repeatable)\n"
    "  --shot-dir DIR        a recording's own shot events write their plain file names into DIR\n"
    "                        (without it they write nothing)\n"
    "  --shot-text 0|1       screenshots show text (default 1; 0 shows what lies behind it)\n"
    "  --room NAME|FILE.tmj  go to that room (or that map) at the end of frame 0\n"
    "  --profile N           ... and play it as save file N (0 to 11; default 0, the settings "
    "file)\n"
    "  --replay FILE         play a recording of the game again and check it (no --frames), in a\n"
    "                        fresh folder; with --data, a folder holding saves is refused\n"
    "  --overwrite           ... unless this is given: the replay replaces them\n"
    "  --soak SEED           play every room with random input from SEED for N frames\n"
    "  --soak-visit N        ... about N frames per room visit (default 1500)\n"
    "\n"
    "A script has one event a line, FRAME VERB ARGS, applied before that frame:\n"
    "  key down|up NAME | mouse move X Y | mouse down|up | touch F down|move X Y | touch F up\n"
    "  pad connect SLOT \"DESCRIPTION\" BUTTONS AXES | pad disconnect SLOT\n"
    "  pad button SLOT ROLE|INDEX down|up|VALUE   (a role presses its raw button as well)\n"
    "  pad axis SLOT ROLE|INDEX VALUE | window W H | fullscreen 0|1 | suspend\n"
    "  host keyboard|touchscreen|saf|mouse_moved|legacy_pads 0|1 | host touch_or_mouse N\n"
    "  host mapped \"DESCRIPTION\" | host imported \"TEXT\" | host answer yes|no\n"
    "  shot FILE.png | room NAME\n"
    "\n"
    "A dump is one JSON object: frame, room, room_width, room_height, globals, controller,\n"
    "width, height, window, views, instances (kind, number, x, y, sprite, image_index,\n"
    "visible, active, hspeed, vspeed, speed, direction, gravity, friction, image_xscale,\n"
    "image_yscale, image_speed, depth, path_speed, path_position, timers (twelve, -1 when\n"
    "off) and the kind's own fields), sounds, saves, host_calls and audio_calls (every call\n"
    "to the host and to the audio since the previous dump: name and args) and particles\n"
    "(each live system: id, count and the box l, t, r, b of its particles in room pixels).\n";

namespace {

// Reads a decimal number of 0 or more with nothing after it: "60" gives 60, while "6x" and "-1"
// throw. The empty string has its own test because strtol then leaves end on the closing '\0',
// which looks like a complete number.
long whole(const std::string& s, const char* what) {
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0' || v < 0) throw UsageError(std::string("bad ") + what + ": " + s);
    return v;
}

// Takes the exact texts "0" and "1"; "true" or "01" throws, so a mistyped value stops the run
// instead of counting as off.
bool flag01(const std::string& s, const char* what) {
    if (s == "0") return false;
    if (s == "1") return true;
    throw UsageError(std::string(what) + " takes 0 or 1");
}

// A real pad reports a button under its standard identifier and as its raw button as well: the
// raw button the game's role table reads for that role on this system, or else the button's
// place in the standard layout (bottom, right, left and top face buttons 0 to 3, shoulders 4
// and 5, triggers 6 and 7, select 8, start 9, sticks 10 and 11, the pad's cross 12 to 15).
// -1 when the control is no standard button or the pad has no such raw button.
int raw_button_of(HeadlessPlatform& p, int slot, int control) {
    if (control < pad_face1 || control > pad_padr) return -1;
    // Relies on the controls from pad_face1 to pad_padr being consecutive and in the order of the
    // standard layout: pad_face1 itself gives raw button 0. This place stands unless the role
    // table below names another.
    int raw = control - pad_face1;
    // A slot outside the role table keeps the layout's place, as the table has no row to read for
    // it.
    if (slot >= 0 && slot < kPadSlots) {
        const auto& roles = p.game->g.gp_roles[static_cast<std::size_t>(slot)];
        // The table is built in every frame's input scan; before the first it is all zeros.
        bool built = roles[role_left_x] != 0;
        for (int r = 0; built && r < kRoleCount; ++r) {
            // The first role whose standard control matches decides, and the search stops there
            // even when its entry is unusable.
            if (standard_control(static_cast<Role>(r)) != control) continue;
            int mapped = roles[static_cast<std::size_t>(r)];
            // Entries below 0 or from kPadStandardFirst up are no raw button index, so the
            // layout's place stays.
            if (mapped >= 0 && mapped < kPadStandardFirst) raw = mapped;
            break;
        }
    }
    // With 10 raw buttons the valid indexes are 0 to 9, so a raw of 10 gives -1 and the caller
    // presses nothing more.
    return raw < p.pads.button_count(slot) ? raw : -1;
}

}  // namespace

// Goes through the arguments once, left to right. A repeated option with a single value keeps the
// last one, while --dump and --shot add to what is there. Rules that involve two options wait
// until after the loop, so the order on the command line does not matter. Bad input leaves as a
// UsageError.
RunnerOptions parse_runner_options(int argc, char** argv) {
    RunnerOptions o;
    bool have_frames = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read the value as an
        // option. Each call consumes one argument, which is why branches that need the text twice
        // keep it in a variable.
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
            // "1366x768" splits at its first x into 1366 and 768. whole lets a 0 through, so
            // "0x768" is caught by the size test that follows.
            auto x = v.find('x');
            if (x == std::string::npos) throw UsageError("--window takes WxH");
            o.platform.window_w = static_cast<int>(whole(v.substr(0, x), "width"));
            o.platform.window_h = static_cast<int>(whole(v.substr(x + 1), "height"));
            if (o.platform.window_w <= 0 || o.platform.window_h <= 0)
                throw UsageError("--window takes WxH");
        } else if (a == "--dpi") {
            o.platform.dpi = static_cast<double>(whole(value(), "dpi"));
        } else if (a == "--fullscreen") {
            o.platform.fullscreen = flag01(value(), "--fullscreen");
        } else if (a == "--seed") {
            o.platform.seed = static_cast<std::uint64_t>(whole(value(), "seed"));
        } else if (a == "--script") {
            o.script_file = value();
        } else if (a == "--dump") {
            // "5,10" adds frames 5 and 10. An empty item between commas, as in "5,,10", reaches
            // whole as an empty string and throws.
            std::stringstream ss(value());
            std::string item;
            while (std::getline(ss, item, ',')) o.dump_frames.insert(whole(item, "dump frame"));
        } else if (a == "--dump-every") {
            o.dump_every = whole(value(), "dump interval");
        } else if (a == "--shot") {
            std::string v = value();
            // The first colon splits, so the file name may hold colons of its own: "30:C:/a.png"
            // is frame 30 and file "C:/a.png".
            auto c = v.find(':');
            if (c == std::string::npos) throw UsageError("--shot takes FRAME:FILE.png");
            o.shots.emplace_back(whole(v.substr(0, c), "shot frame"), v.substr(c + 1));
            // Belongs to the platform's options because run_frames hands those to the
            // HeadlessPlatform constructor, before the first shot is due.
            o.platform.screenshots = true;
        } else if (a == "--shot-dir") {
            o.shot_dir = value();
            o.platform.screenshots = true;
        } else if (a == "--shot-text") {
            o.platform.shot_text = flag01(value(), "--shot-text");
        } else if (a == "--room") {
            o.start_room = value();
        } else if (a == "--profile") {
            o.profile = whole(value(), "profile");
            if (o.profile >= kSaveFiles)
                throw UsageError("--profile takes a save file 0 to " +
                                 std::to_string(kSaveFiles - 1));
        } else if (a == "--replay") {
            o.replay_file = value();
        } else if (a == "--overwrite") {
            o.overwrite = true;
        } else if (a == "--soak") {
            o.soak = true;
            o.soak_seed = static_cast<std::uint64_t>(whole(value(), "seed"));
        } else if (a == "--soak-visit") {
            o.soak_visit = whole(value(), "visit length");
        } else if (a == "--help" || a == "-h") {
            // The empty message tells main to print the usage alone, without an error line before
            // it.
            throw UsageError("");
        } else {
            throw UsageError("unknown option " + a);
        }
    }
    // A soak needs --frames too; a replay does not, as run_replay takes the count from the
    // recording.
    if (!have_frames && o.replay_file.empty()) throw UsageError("--frames N is required");
    // A profile below 0 means that none was given, since whole returns no negative number.
    // run_frames sets the profile only while it enters the start room, so without --room the
    // option would have no effect.
    if (o.profile >= 0 && o.start_room.empty()) throw UsageError("--profile needs --room");
    return o;
}

// Passes one event to the input, pads, window or host, ahead of the frame it belongs to. Shot
// events only add their name to shots, because the picture exists after p.frame(). The event's
// args and numbers must already have the entries its verb needs, as they are indexed directly
// here; a verb that matches no branch does nothing.
void apply_event(HeadlessPlatform& p, const ScriptEvent& ev, std::vector<std::string>& shots,
                 bool as_real_pad) {
    Engine& e = *p.engine;
    Input& in = e.input;
    const std::string& v = ev.verb;
    if (v == "key") {
        in.key_event(key_code(ev.args[0], p.host.system == Os::android), ev.action == "down");
    } else if (v == "mouse") {
        if (ev.action == "move")
            in.pointer_move(0, ev.numbers[0], ev.numbers[1]);
        else
            in.pointer_button(0, ev.action == "down");
    } else if (v == "touch") {
        int f = static_cast<int>(ev.numbers[0]);
        // The finger is moved before it is pressed, so that "touch 1 down 40 60" presses at 40, 60
        // and not where finger 1 was last. A release has no coordinates to read and leaves the
        // position alone.
        if (ev.action != "up") in.pointer_move(f, ev.numbers[1], ev.numbers[2]);
        if (ev.action == "down") in.pointer_button(f, true);
        if (ev.action == "up") in.pointer_button(f, false);
    } else if (v == "pad") {
        apply_pad_event(p.pads, ev);
        // A real pad reports a button under its standard identifier and as its raw button.
        if (ev.action == "button" && as_real_pad) {
            int slot = static_cast<int>(ev.numbers[0]);
            // The numbers are slot, control and value. The raw button gets the same value as the
            // standard one, so a release (value 0) lets go of both; a result of -1 adds nothing.
            if (int raw = raw_button_of(p, slot, static_cast<int>(ev.numbers[1])); raw >= 0)
                p.pads.set_button(slot, raw, ev.numbers[2]);
        }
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
        // The list is tested before its first entry is read, as a host event that carries text may
        // come without a number.
        bool on = !ev.numbers.empty() && ev.numbers[0] > 0.5;
        if (a == "keyboard")
            p.host.keyboard = on;
        else if (a == "touchscreen")
            p.host.touchscreen = on;
        else if (a == "saf")
            p.host.saf = on;
        else if (a == "mouse_moved")
            p.host.mouse_moved = on;
        else if (a == "legacy_pads")
            p.host.legacy_pads = on;
        else if (a == "touch_or_mouse")
            p.host.touch_or_mouse = static_cast<int>(ev.numbers[0]);
        else if (a == "mapped")
            p.host.mapped_pads.insert(ev.args[0]);
        else if (a == "imported")
            p.host.imported = ev.args[0];
        else if (a == "answer")
            p.host.answers.push_back(on);
    } else if (v == "shot") {
        shots.push_back(ev.args[0]);
    } else if (v == "room") {
        // A name that is no room is passed over here, unlike --room, where run_frames stops with
        // exit code 2.
        RoomId r = e.room_id(ev.args[0]);
        if (r >= 0) e.goto_room(r);
    }
}

namespace {

// Writes each visited field into one JSON object under the field's name. The references it is
// handed are mutable because the visitor interface asks for that; the values are only read. A
// field visited later replaces an entry of the same name. The object and the engine are held by
// reference and must outlive the visitor.
class JsonFields final : public FieldVisitor {
  public:
    JsonFields(nlohmann::json& out, const Engine& e) : out_(out), e_(e) {}
    void field(const char* name, double& v) override { out_[name] = v; }
    void field(const char* name, std::string& v) override { out_[name] = v; }
    void field(const char* name, Ref& v) override {
        const Instance* i = e_.get(v);
        // A link to another instance becomes that instance's number, or its id when the number is
        // negative, so that it can be matched with the "number" of an entry in the dump. -1 stands
        // for a reference that leads to no instance.
        out_[name] = i ? nlohmann::json(i->number >= 0 ? i->number : i->id()) : nlohmann::json(-1);
    }
    void field(const char* name, std::vector<double>& v) override { out_[name] = v; }
    void field(const char* name, std::vector<std::string>& v) override { out_[name] = v; }

  private:
    nlohmann::json& out_;
    const Engine& e_;
};

// The motion, drawing and timer state every instance has.
void motion_fields(const Instance& i, nlohmann::json& o) {
    o["hspeed"] = i.hspeed;
    o["vspeed"] = i.vspeed;
    o["speed"] = std::hypot(i.hspeed, i.vspeed);
    // Degrees, 0 to the right and 90 up, as the game counts directions.
    double dir = i.hspeed == 0 && i.vspeed == 0
                     ? 0
                     : std::atan2(-i.vspeed, i.hspeed) * 180 / std::numbers::pi;
    // atan2 gives -180 to 180, and the dump shows 0 up to 360. Since vspeed counts downwards it is
    // negated first: hspeed 0 with vspeed 3 gives -90, shown as 270. Standing still is shown as 0.
    o["direction"] = dir < 0 ? dir + 360 : dir;
    o["gravity"] = i.gravity;
    o["friction"] = i.friction;
    o["image_xscale"] = i.image_xscale.get();
    o["image_yscale"] = i.image_yscale.get();
    o["image_speed"] = i.image_speed;
    o["depth"] = i.depth;
    o["path_speed"] = i.path_speed;
    o["path_position"] = i.path_position;
    nlohmann::json timers = nlohmann::json::array();
    for (double t : i.timer) timers.push_back(t > 0 ? t : -1);  // a timer at 0 or below is off
    o["timers"] = timers;
}

// Calls as {"name", "args"}: the host's as it recorded them; the audio's recorded lines
// ("play music loop") split at their spaces, since sound names have none.
nlohmann::json host_calls(const HeadlessHost& host) {
    nlohmann::json out = nlohmann::json::array();
    for (const HostCall& c : host.log) out.push_back({{"name", c.name}, {"args", c.args}});
    return out;
}

// "play music loop" becomes the name "play" with the args "music" and "loop". An Audio that is no
// RecordingAudio has no call list to read, and the result is then an empty array rather than null.
nlohmann::json audio_calls(const Audio& audio) {
    nlohmann::json out = nlohmann::json::array();
    const auto* rec = dynamic_cast<const RecordingAudio*>(&audio);
    if (!rec) return out;
    for (const std::string& line : rec->calls()) {
        std::stringstream ss(line);
        std::string name, arg;
        ss >> name;
        std::vector<std::string> args;
        while (ss >> arg) args.push_back(arg);
        out.push_back({{"name", name}, {"args", args}});
    }
    return out;
}

// Every live particle system: its id, how many particles it has and the box, in room pixels,
// of their positions (null without particles).
nlohmann::json particle_systems(const Particles& parts) {
    nlohmann::json out = nlohmann::json::array();
    const auto& systems = parts.systems();
    for (std::size_t id = 0; id < systems.size(); ++id) {
        // Empty slots are skipped but still counted, so the id in the dump is the system's index
        // in the list and does not shift when an earlier slot is empty.
        if (!systems[id]) continue;
        const ParticleSystem& sys = *systems[id];
        nlohmann::json box = nullptr;
        if (!sys.particles.empty()) {
            // Starting from the infinities lets the first particle set all four sides. Particle
            // positions are relative to their system: with sys.x at 100, particles at -5 and 20
            // give l = 95 and r = 120.
            double l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY;
            for (const Particle& pt : sys.particles) {
                l = std::min(l, sys.x + pt.x);
                r = std::max(r, sys.x + pt.x);
                t = std::min(t, sys.y + pt.y);
                b = std::max(b, sys.y + pt.y);
            }
            box = {{"l", l}, {"t", t}, {"r", r}, {"b", b}};
        }
        out.push_back({{"id", id}, {"count", sys.particles.size()}, {"box", box}});
    }
    return out;
}

}  // namespace

// Collects the state after a frame into one JSON object and returns it as text. It clears nothing:
// calling it twice without forget_calls shows the same host and audio calls twice. nlohmann::json
// sorts the keys of an object, so the order of the assignments here does not set the order in the
// output.
std::string dump_state(HeadlessPlatform& p, long frame) {
    Engine& e = *p.engine;
    Game& g = *p.game;
    nlohmann::json j;
    j["frame"] = frame;
    j["room"] = e.room_name();
    j["room_width"] = e.room_width();
    j["room_height"] = e.room_height();
    nlohmann::json globals;
    JsonFields gv(globals, e);
    visit_globals(g.g, gv);
    j["globals"] = globals;
    // Without a controller the "controller" key is left out altogether, so a reader of the dump
    // has to allow for that.
    if (GlobalController* gc = the_controller(g)) {
        nlohmann::json c;
        JsonFields cv(c, e);
        gc->visit_fields(cv);
        j["controller"] = c;
    }
    j["width"] = g.g.width;
    j["height"] = g.g.height;
    j["window"] = {{"w", p.window.w},
                   {"h", p.window.h},
                   {"fullscreen", p.window.is_fullscreen},
                   {"frame_image", e.frame_image}};
    nlohmann::json views = nlohmann::json::array();
    for (const View& v : e.views)
        views.push_back({{"visible", v.visible},
                         {"x", v.x},
                         {"y", v.y},
                         {"w", v.w},
                         {"h", v.h},
                         {"port_w", v.port_w},
                         {"port_h", v.port_h}});
    j["views"] = views;
    nlohmann::json inst = nlohmann::json::array();
    for (const auto& up : e.all()) {
        Instance& i = *up;
        // The engine's list can still hold instances that are no longer alive; they are left out.
        if (!i.alive()) continue;
        nlohmann::json o;
        o["kind"] = e.kinds.name(i.kind());
        o["number"] = i.number;
        o["x"] = i.x.get();
        o["y"] = i.y.get();
        const SpriteInfo* s = e.sprites.get(i.sprite_index);
        // An instance whose sprite index leads to no sprite gets an empty name, so the key is
        // there for every instance shown.
        o["sprite"] = s ? s->name : "";
        o["image_index"] = i.image_index;
        o["visible"] = i.visible;
        o["active"] = i.active();
        motion_fields(i, o);
        JsonFields fv(o, e);
        // The kind's own fields go into the same object as the common ones. They are visited last,
        // so a kind's field called "x", for example, would replace the common value.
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
    // A save file that cannot be read gets no entry. When none is found the value stays null, not
    // an empty object, as that is what an unassigned json holds.
    nlohmann::json saves;
    for (int n = 0; n < kSaveFiles; ++n) {
        std::string name = SaveStore::file_name(n);
        if (auto text = p.files->read(name)) saves[name] = SaveStore::decode_text(*text);
    }
    j["saves"] = saves;
    j["host_calls"] = host_calls(p.host);
    j["audio_calls"] = audio_calls(*p.audio);
    j["particles"] = particle_systems(e.particles);
    // An indent of -1 keeps the text on one line, which the one-dump-per-line output depends on.
    // The replace handler puts a replacement character where a string is not valid UTF-8; the
    // default handler would throw and end the run.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A dump shows the calls since the previous one; forgetting the shown ones keeps a long run's
// memory flat.
void forget_calls(HeadlessPlatform& p) {
    p.host.log.clear();
    if (auto* rec = dynamic_cast<RecordingAudio*>(p.audio.get())) rec->clear_calls();
}

namespace {

// The runner's loop; with a recording, its save files, its start and its checks.
int run_frames(const RunnerOptions& o, const std::vector<ScriptEvent>& script, const Recording* rec,
               std::ostream& out, std::ostream& err) {
    HeadlessPlatform p(o.platform);
    std::vector<std::string> unused;
    if (rec) {
        // The game must find exactly the recorded saves, so this runs before p.start(). A slot the
        // recording holds is written and one it lacks is removed, because a file left in the
        // folder could send the replay another way.
        for (int n = 0; n < kSaveFiles; ++n) {
            const auto& text = rec->start.saves[static_cast<std::size_t>(n)];
            bool done = text ? p.files->write(SaveStore::file_name(n), *text)
                             : p.files->remove(SaveStore::file_name(n));
            if (!done) {
                err << "quillmoor-run: cannot write save file " << n << " into " << p.data_dir
                    << "\n";
                return 2;
            }
        }
        // These events set up the host and window as they were when recording began, so they too
        // come before p.start(). There is no frame to capture yet: shot names among them land in
        // unused and are dropped.
        for (const auto& ev : rec->before_start) apply_event(p, ev, unused, false);
    }
    p.start();
    // Entries with equal keys keep the order they were added in, so events of one frame are
    // applied in script order. The map points into script, which has to stay unchanged while the
    // loop runs.
    std::multimap<long, const ScriptEvent*> by_frame;
    for (const auto& ev : script) by_frame.emplace(ev.frame, &ev);
    std::multimap<long, std::string> shots;
    for (const auto& [f, file] : o.shots) shots.emplace(f, file);
    // Keyed by frame, so one check is held for each; a later one for the same frame takes the
    // earlier one's place.
    std::map<long, const RecordedCheck*> checks;
    if (rec)
        for (const auto& c : rec->checks) checks[c.frame] = &c;
    CheckFollower follower;
    bool shots_skipped = false;
    long matched = 0, f = 0;
    // With --frames 3 the frames 0, 1 and 2 are played. After the loop f is the number of frames
    // played, and the replay's end check relies on that.
    for (; f < o.frames && !p.engine->ended(); ++f) {
        std::vector<std::string> shot_files;
        auto range = by_frame.equal_range(f);
        // A recording holds every raw button the real pad reported; a script names roles.
        for (auto it = range.first; it != range.second; ++it)
            apply_event(p, *it->second, shot_files, !rec);
        // A recording's own shots are names from someone else's file: only inside --shot-dir.
        const std::size_t recorded_shots = rec ? shot_files.size() : 0;
        // Files from --shot are added behind the recorded ones, so an index below recorded_shots
        // marks a name that came from the recording. With a script that count is 0 and each name
        // is used as given.
        auto sr = shots.equal_range(f);
        for (auto it = sr.first; it != sr.second; ++it) shot_files.push_back(it->second);
        if (f == 0 && !o.start_room.empty()) {
            // Known room names are tried first; a .tmj argument is added as a map only when no
            // room answers to it.
            RoomId r = p.engine->room_id(o.start_room);
            // A map file is entered as an extra room named after the file.
            if (r < 0 && o.start_room.size() > 4 &&
                o.start_room.compare(o.start_room.size() - 4, 4, ".tmj") == 0) {
                // "maps/test.tmj" gives "test.tmj" and then the name "test". Without a slash
                // find_last_of returns npos, and adding 1 wraps to 0, so the whole text is kept.
                std::string stem = o.start_room.substr(o.start_room.find_last_of('/') + 1);
                std::string name = stem.substr(0, stem.size() - 4);
                r = p.engine->add_room(name, o.start_room);
                check_room_images(
                    p.engine->room_map(r));  // a broken image stops the run, naming it
                // As the window does: the checker's findings are said, and the map plays.
                ContentReport report;
                check_room(*p.game, p.engine->room_map(r), report, !is_game_room(name));
                for (const ContentProblem& problem : report.problems)
                    err << "quillmoor-run: " << problem.text() << "\n";
            }
            if (r < 0) {
                err << "quillmoor-run: unknown room " << o.start_room << "\n";
                return 2;
            }
            p.engine->goto_room(r);
            // Set before p.frame(), so the value is in place when frame 0 runs. Without --profile
            // the game's own value is left alone.
            if (o.profile >= 0) p.game->g.profile = static_cast<double>(o.profile);
        }
        // The capture has to be asked for before the frame is drawn. One request serves all the
        // files due on this frame, which get the same picture.
        if (!shot_files.empty()) p.capture_next_frame();
        p.frame();
        for (std::size_t i = 0; i < shot_files.size(); ++i) {
            const std::string& file = shot_files[i];
            // Names from the command line or a script may point anywhere. Recorded names go
            // through save_capture_in with the folder the user chose, or are not written at all. A
            // failed write is reported, and the run goes on.
            if (i >= recorded_shots) {
                if (!p.save_capture(file)) err << "quillmoor-run: could not write " << file << "\n";
            } else if (!o.shot_dir.empty()) {
                if (!p.save_capture_in(o.shot_dir, file))
                    err << "quillmoor-run: could not write " << file << "\n";
            } else if (!shots_skipped) {
                // The flag keeps this to one message for the whole run, naming the first file
                // passed over.
                shots_skipped = true;
                err << "replay: the recording's shot events (" << file
                    << " first) write nothing without --shot-dir DIR\n";
            }
        }
        // With --dump-every 100 the frames 0, 100 and 200 are dumped. The test for more than 0
        // also keeps the remainder from dividing by zero. A frame asked for by both options still
        // gives one line.
        if (o.dump_frames.count(f) || (o.dump_every > 0 && f % o.dump_every == 0)) {
            out << dump_state(p, f) << "\n";
            forget_calls(p);
        } else if (o.dump_every == 0 && o.dump_frames.upper_bound(f) == o.dump_frames.end()) {
            // With --dump 5,10 this is reached from frame 11 on, while the calls of frames 6 to 9
            // are kept for the dump at 10. With no dump option at all it is reached on each frame.
            forget_calls(p);  // no dump to come shows them
        }
        auto c = checks.find(f);
        if (c != checks.end()) {
            // verify returns a text when something differs, and the first difference ends the
            // replay with exit code 1. As the dump comes earlier in the loop, a dump asked for on
            // this frame is already written and shows the state that differs.
            if (auto diff = follower.verify(*c->second, *p.engine, *p.game, *p.files)) {
                err << "replay: frame " << f << ": " << *diff
                    << " differs from the recording (its line " << c->second->line << ")\n";
                return 1;
            }
            ++matched;
        }
    }
    out.flush();
    if (rec) {
        // An early end counts as failure only in a replay: if the recording has 600 frames and the
        // game ends after 450, the result is 1. A script run that ends the game early returns 0.
        if (f < o.frames) {
            err << "replay: the game ended after " << f << " frames; the recording goes on to "
                << o.frames << "\n";
            return 1;
        }
        out << "replay: " << matched << " checks matched over " << f << " frames\n";
    }
    return 0;
}

}  // namespace

// The null recording means that run_frames touches no save files before the start, compares
// nothing, and has apply_event press the raw button along with each standard one.
int run_runner(const RunnerOptions& o, const std::vector<ScriptEvent>& script, std::ostream& out) {
    return run_frames(o, script, nullptr, out, std::cerr);
}

// Tells whether a replay may use a folder the user named, since run_frames will write or remove
// every save slot in it. It changes nothing itself. A folder with none of the save names passes
// silently; otherwise the effect is described on err, and overwrite decides the answer.
bool replay_may_use_folder(const std::string& folder, const Recording& rec, bool overwrite,
                           std::ostream& err) {
    std::string replaced, deleted;
    for (int n = 0; n < kSaveFiles; ++n) {
        std::string name = SaveStore::file_name(n);
        std::error_code ec;  // anything of that name: a file, a link, a folder
        // symlink_status looks at the link itself, so a link whose target is gone still counts as
        // something the replay would replace or delete.
        if (!std::filesystem::exists(
                std::filesystem::symlink_status(std::filesystem::path(folder) / name, ec)))
            continue;
        // A name that exists goes on one of two lists: replaced if the recording has a save for
        // that slot, deleted if it has none. With files for slots 0 and 1 and a recorded save only
        // for 0, the message reads "replace" with the first name, then "; delete" with the second.
        std::string& list = rec.start.saves[static_cast<std::size_t>(n)] ? replaced : deleted;
        list += (list.empty() ? "" : ", ") + name;
    }
    if (replaced.empty() && deleted.empty()) return true;
    std::string what;
    if (!replaced.empty()) what += "replace " + replaced;
    if (!deleted.empty()) what += (what.empty() ? "delete " : "; delete ") + deleted;
    if (overwrite) {
        err << "replay: in " << folder << " the replay will " << what << "\n";
        return true;
    }
    err << "replay: " << folder << " holds save files; the replay would " << what
        << ". Leave out --data to replay in a fresh folder, or give --overwrite to let it.\n";
    return false;
}

// Takes the options by value, so the recording's start values can go over them without changing
// the caller's copy. System, window, dpi, seed and frame count given on the command line are
// thereby overruled, while the folders, dumps and shots the user asked for stay in force.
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
    // Starts these as off whatever the command line says; host events in the recording's
    // before_start list can switch them on before p.start().
    po.touchscreen = po.saf = po.keyboard = false;
    o.frames = rec.frames();
    // An empty data_dir stands for a fresh temporary folder, which has no saves to protect. A
    // refusal returns before the platform is built, so the named folder stays as it was.
    if (!po.data_dir.empty() && !replay_may_use_folder(po.data_dir, rec, o.overwrite, err))
        return 2;
    return run_frames(o, rec.events, &rec, out, err);
}

}  // namespace qm
