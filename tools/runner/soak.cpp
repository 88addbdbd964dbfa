/*
 * Plays the game on a headless platform with seeded random input and stops at the first broken
 * rule, reporting what went wrong and a command to run it again. run() repeats cycles: a cycle
 * picks the next system and walks the visits in kPlan, and a visit runs frames. A frame feeds in
 * random events, steps the game, then checks its state and, from time to time, its save files and
 * dump. One generator supplies the soak's own choices, so the order of its draws decides the whole
 * run. The report r_ is shared throughout: its ok flag ends the loops, and its counters choose the
 * system and the moment of some checks.
 */
#include "soak.hpp"

#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <sstream>

#include "engine/files.hpp"
#include "frame/global_controller.hpp"
#include "frame/object.hpp"
#include "menus/button.hpp"
#include "menus/message.hpp"
#include "menus/mouse.hpp"
#include "menus/player_prop.hpp"
#include "persistence/base64.hpp"
#include "persistence/ini.hpp"
#include "persistence/save_store.hpp"
#include "platform/disk_files.hpp"
#include "record/headless_platform.hpp"
#include "runner.hpp"

namespace qm {

namespace fs = std::filesystem;

namespace {

// splitmix64: small, fast and the same on every machine and library.
class SoakRandom {
  public:
    explicit SoakRandom(std::uint64_t seed) : s_(seed) {}
    std::uint64_t next() {
        // Unsigned arithmetic wraps by definition, so the state may run past 64 bits without harm.
        std::uint64_t z = (s_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53. The result
    // lies in [0, 1) and never reaches 1.
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    // Gives 0 to n - 1. For n of 0 or less it returns 0 without drawing, so the sequence does not
    // move on.
    int below(int n) {
        return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n));
    }
    // Draws exactly one number whatever p is. As unit() stays below 1, a p of 1 always succeeds
    // and a p of 0 never does.
    bool chance(double p) { return unit() < p; }
    double between(double a, double b) { return a + (b - a) * unit(); }

  private:
    std::uint64_t s_;
};

// A weight counts only relative to the sum of the table, which random_key() adds up itself, so
// keys can be added without rebalancing the others.
struct WeightedKey {
    const char* name;
    double weight;
};

// Movement most of the time, the action keys often, the keys that pause, go back or quit now
// and then, and anything else the keyboard has rarely.
const WeightedKey kKeys[] = {
    {"Left", 6},      {"Right", 8},     {"Up", 5},        {"Down", 4},      {"A", 3},
    {"D", 4},         {"W", 3},         {"S", 2},         {"C", 1},         {"Space", 3},
    {"Z", 3},         {"X", 2},         {"E", 1},         {"F", 1},         {"Enter", 2},
    {"Q", 0.6},       {"P", 0.6},       {"M", 0.4},       {"Escape", 0.4},  {"Backspace", 0.3},
    {"Pause", 0.2},   {"Back", 0.2},    {"Menu", 0.2},    {"Numpad2", 0.3}, {"Numpad4", 0.3},
    {"Numpad6", 0.3}, {"Numpad7", 0.3}, {"Numpad8", 0.3}, {"Numpad9", 0.3}, {"NumpadEnter", 0.3},
    {"Tab", 0.1},     {"Shift", 0.1},   {"Control", 0.1}, {"Alt", 0.1},     {"F11", 0.05},
    {"B", 0.1},       {"Numpad0", 0.1}, {"7", 0.1},
};

// The order matters: switch_device() picks among the first four only, while the random connects in
// random_input() use the whole table, with its empty, malformed and overlong names.
const char* const kPadNames[] = {
    "Xbox 360 Controller",
    "Wireless Controller",
    "PS4 Controller",
    "PS3 Controller",
    "Generic USB Joystick",
    "",
    "Controller (XBOX 360 For Windows)",
    "8Bitdo SN30 Pro",
    "\xc3\xb1 \xff\xfe broken \x01 name",
    ("a very long description that goes on and on and on "
     "and on and on and on and on and on and on and on and on and on and on and on and on")};

// random_input() draws an index with below(14), so that number has to follow the length of this
// table.
const char* const kRoles[] = {"button_a",    "button_b",     "button_x",     "button_y",
                              "dpad_up",     "dpad_down",    "dpad_left",    "dpad_right",
                              "bumper_left", "trigger_left", "bumper_right", "trigger_right",
                              "start",       "select"};
const char* const kAxes[] = {"left_x", "left_y", "right_x", "right_y"};

// The order of the table below matters too: cycle() takes its start-up size from the first nine
// entries, so 640 x 1136 and the degenerate sizes after it turn up only as changes to a running
// window.
struct Size {
    int w, h;
};
// Window sizes a player or a window system produces, from minimised to a big monitor.
const Size kSizes[] = {{1366, 768}, {1920, 1080}, {800, 600},  {1024, 500},  {2560, 1080},
                       {600, 1000}, {600, 440},   {1280, 800}, {3840, 2160}, {640, 1136},
                       {1, 1},      {0, 0},       {1, 2000},   {2000, 1}};

// Cycle number c, counted from 0, runs on entry c % 9, so nine cycles are needed to reach each
// system once.
const Os kSystems[] = {Os::linux, Os::windows,    Os::android,  Os::macos, Os::ios,
                       Os::uwp,   Os::win8native, Os::winphone, Os::tizen};

enum class Visit {
    intro,
    main_menu,
    settings,
    bonus_levels,
    credits,
    stats,
    game,
    tutorial,
    after_hours,
    bonus_from_menu,
    animation_1,
    animation_2
};
// The intro has to stay first: visit() starts the program anew for it, which is how a cycle's
// system, touchscreen and window size take effect.
const Visit kPlan[] = {
    Visit::intro,       Visit::main_menu,       Visit::settings,    Visit::bonus_levels,
    Visit::credits,     Visit::stats,           Visit::game,        Visit::tutorial,
    Visit::after_hours, Visit::bonus_from_menu, Visit::animation_1, Visit::animation_2};

// Pulls a pad out in the middle of a frame: in its begin step, after the frame's pad snapshot
// and role table, before any frame update reads an action.
class MidFrameUnplug final : public GameObject {
  public:
    // Lies past kKindCount to keep clear of the game's own kinds. Each new engine has to be told
    // of it, which start_program() does.
    static constexpr KindId kKind = kKindCount + 5;  // the soak's own kind
    // Borrowed from the platform, and set by random_input() after creation; while it is null the
    // step only removes the object.
    FramePads* pads = nullptr;
    int slot = 0;
    void on_begin_step() override {
        if (pads) pads->disconnect(slot);
        eng().destroy(*this);
    }
};

// Bytes of the heap in use (glibc), 0 where unknown.
long heap_kb() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    // mallinfo2 has size_t fields, where the older mallinfo has int fields that wrap on large
    // heaps; hence the test for glibc 2.33.
    return static_cast<long>(mallinfo2().uordblks / 1024);
#else
    return 0;
#endif
}

// The second number in statm is the resident page count; the first is read only to get past it.
// Returns 0 where the file cannot be read, as on systems without /proc.
long resident_kb() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(in >> pages >> resident)) return 0;
    return resident * 4;  // 4 KiB pages
}

// One soak run, used once: the report and the random state are not reset between calls of run().
class Soak {
  public:
    explicit Soak(const SoakOptions& o) : o_(o), rnd_(o.seed) {}

    SoakReport run() {
        data_dir_ = o_.data_dir;
        bool temp = data_dir_.empty();
        // Only a folder made here is deleted at the end; one given by the caller stays, with the
        // saves the run left in it.
        if (temp) {
            // In memory where the machine has it: the soak writes the settings file often.
            std::error_code ec;
            // With the error_code overload a missing /dev/shm gives false instead of an exception,
            // and the usual temporary folder is used.
            fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : temp_folder();
            try {
                data_dir_ = make_temp_folder(base, "quillmoor-soak-");
            } catch (const std::exception& e) {
                return fail(e.what());
            }
        }
        // frame() catches what the game throws while stepping. This outer handler is for the rest,
        // such as a program start, an input event or a check.
        try {
            while (r_.ok && r_.frames < o_.frames) cycle();
        } catch (const std::exception& e) {
            fail(std::string("exception: ") + e.what());
        }
        // The game has to be gone before the last look at the folder and before its removal, so
        // that nothing it does on closing comes afterwards.
        p_.reset();
        if (r_.ok) check_saves();
        if (temp) {
            std::error_code ec;
            fs::remove_all(file_path(data_dir_), ec);
        }
        return r_;
    }

  private:
    // ---- program starts and room visits ------------------------------------------------
    void cycle() {
        // Read before the counter goes up, so the first cycle uses entry 0.
        system_ = kSystems[r_.cycles % (sizeof kSystems / sizeof kSystems[0])];
        touchscreen_ = rnd_.chance(0.5);
        Size s = kSizes[rnd_.below(9)];  // a start-up size a window really opens with
        start_w_ = s.w;
        start_h_ = s.h;
        ++r_.cycles;
        // The limits are tested again before each visit, so a run may end partway through the
        // plan.
        for (Visit v : kPlan) {
            if (!r_.ok || r_.frames >= o_.frames) break;
            visit(v);
        }
        if (o_.progress)
            *o_.progress << "soak seed " << o_.seed << ": cycle " << r_.cycles << " on "
                         << os_name(system_) << " done at frame " << r_.frames << ", "
                         << resident_kb() << " kB resident" << std::endl;
        // The game is destroyed before memory is measured. The figures then show what stays behind
        // between games, and growth from cycle to cycle stands out.
        p_.reset();
        r_.rss_kb.push_back(resident_kb());
        r_.heap_kb.push_back(heap_kb());
    }

    // Replaces the running game with a new one on the same data folder, so the new program finds
    // the saves of earlier ones. The old platform is released first, so two never share the
    // folder.
    void start_program() {
        p_.reset();
        HeadlessOptions ho;
        ho.os = system_;
        ho.touchscreen = touchscreen_;
        ho.gamepads = true;
        ho.saf = system_ == Os::android && rnd_.chance(0.5);
        ho.keyboard = rnd_.chance(0.5);
        ho.window_w = start_w_;
        ho.window_h = start_h_;
        ho.dpi = rnd_.chance(0.3) ? 300 : 96;
        // Each start gets its own seed, yet the same one when the run is repeated: with soak seed
        // 5 the third start uses 5 + 2 = 7.
        ho.seed = o_.seed + static_cast<std::uint64_t>(r_.program_starts);
        ho.data_dir = data_dir_;
        ho.screenshots = true;
        ho.check_content = r_.program_starts == 0;  // as the game does at its start-up, once
        p_ = std::make_unique<HeadlessPlatform>(ho);
        p_->engine->kinds.add(MidFrameUnplug::kKind, "soak_unplug", -1,
                              [] { return std::make_unique<MidFrameUnplug>(); });
        p_->start();
        // The new platform has nothing pressed, so the record of held keys and buttons must be
        // emptied with it; otherwise the next toggle would send a release for a key that is up.
        held_.clear();
        pad_held_.clear();
        // Makes the first random_input() count down to -1 and choose a device at once.
        device_left_ = 0;
        ++r_.program_starts;
    }

    // Moves the running game to a room, or starts the program, then plays frames there. Except at
    // the intro the game is not restarted, so state from earlier visits carries over.
    void visit(Visit v) {
        ++r_.visits;
        visit_ = v;
        if (v == Visit::intro || !p_) start_program();
        // These references hold only until the first frame() below, since that may replace the
        // platform. After the loop everything is reached through p_ again.
        Engine& e = *p_->engine;
        Globals& g = p_->game->g;
        switch (v) {
            case Visit::intro:
                break;
            case Visit::main_menu:
                e.goto_room(room_main_menu);
                break;
            case Visit::settings:
                e.goto_room(room_settings);
                break;
            case Visit::bonus_levels:
                e.goto_room(room_bonus_levels);
                break;
            case Visit::credits:
                e.goto_room(room_credits);
                break;
            case Visit::stats:
                e.goto_room(room_stats);
                break;
            case Visit::game:
                g.profile = 1 + rnd_.below(4);
                e.goto_room(room_game);
                break;
            case Visit::tutorial:
                g.profile = 7;
                e.goto_room(room_tutorial);
                break;
            case Visit::after_hours:
                g.profile = 10;
                e.goto_room(room_after_hours);
                break;
            case Visit::bonus_from_menu: {
                const RoomId menus[] = {room_main_menu, room_settings, room_bonus_levels,
                                        room_credits, room_stats};
                // Cleared so that the visit begins in a plain menu and press_hidden_hero() is what
                // starts the bonus level.
                g.playing_bonus = 0;
                e.goto_room(menus[rnd_.below(5)]);
                break;
            }
            case Visit::animation_1:
                e.goto_room(room_animation_1);
                break;
            case Visit::animation_2:
                e.goto_room(room_animation_2);
                break;
        }
        // The played levels get twice the time of the menus and the ending.
        bool played = v == Visit::game || v == Visit::tutorial || v == Visit::after_hours ||
                      v == Visit::bonus_from_menu;
        // With visit_frames at 1500 a menu gets from 750 to just under 2250 frames, and a played
        // level from 1500 to just under 4500.
        long n = static_cast<long>(o_.visit_frames * (played ? 2 : 1) * rnd_.between(0.5, 1.5));
        // Four frames is the least that lets i reach 3, where the hero is pressed.
        if (n < 4) n = 4;
        for (long i = 0; i < n && r_.ok && r_.frames < o_.frames; ++i) {
            // Three frames pass first, giving the room change time to happen. The frames run
            // inside the press are not counted in i.
            if (v == Visit::bonus_from_menu && i == 3) press_hidden_hero();
            frame();
        }
        if (r_.ok) check_saves();
        if (o_.progress && p_)
            *o_.progress << "soak seed " << o_.seed << ": visit " << r_.visits << " ended in "
                         << p_->engine->room_name() << " at frame " << r_.frames << ", "
                         << p_->engine->all().size() << " instances, " << heap_kb() << " kB heap"
                         << std::endl;
    }

    // Presses the idle hero of the menu the way a player does: the pointer and the cursor on
    // it, a left press and release. When something is in the way (a dialog, a button over the
    // hero, the input having left the menu) the bonus-levels menu's own button starts it.
    void press_hidden_hero() {
        Game& game = *p_->game;
        Engine& e = *p_->engine;
        PlayerProp* prop = the_player_prop(game);
        if (prop && !e.exists(message)) {
            // Turns a room position into screen units: the offset from the corner of view 1,
            // doubled. A hero at x 300 with the view at 100 is pressed at 400.
            const View& cam = e.views[1];
            double sx = (prop->x - cam.x) * 2, sy = (prop->y - cam.y) * 2;
            e.input.pointer_move(0, sx, sy);
            // The pointer, the cursor object and the cursor globals are all set to the same place,
            // so the press does not depend on which of them the menu reads or on one catching up a
            // frame later.
            if (Mouse* m = the_cursor(game)) {
                m->x = sx;
                m->y = sy;
            }
            game.g.cursorx = sx;
            game.g.cursory = sy;
            // Press and release each get a frame of their own, so the game sees the button go down
            // and then up.
            e.input.pointer_button(0, true);
            frame();
            if (!r_.ok) return;
            // Fetched through p_ again because frame() may have started a new program, which
            // leaves e, game and prop dangling.
            p_->engine->input.pointer_button(0, false);
            frame();
            if (!r_.ok) return;
        }
        // Reached both when the click was skipped and when it brought no player into the room.
        if (!p_->engine->exists(player) && !p_->engine->ended()) {
            // As the "Bonus Level N" buttons do.
            p_->game->g.playing_bonus = 1;
            // Restarts the current room if its id lies between main menu and stats, and otherwise
            // goes to the main menu. This relies on the menu rooms having consecutive ids.
            p_->engine->goto_room(p_->engine->room() >= room_main_menu &&
                                          p_->engine->room() <= room_stats
                                      ? p_->engine->room()
                                      : room_main_menu);
        }
        ++r_.bonus_levels_started;
    }

    // ---- one frame ---------------------------------------------------------------------
    void frame() {
        // The visit is not cut short by this: its remaining frames are played from wherever the
        // new program begins.
        if (p_->engine->ended()) start_program();  // the player quit: start again
        random_input();
        // Noted before the step, so that a failure names the room the frame began in even if the
        // frame changed it.
        room_ = p_->engine->room();
        if (rnd_.chance(1.0 / 700)) {
            p_->capture_next_frame();
            ++r_.captures;
        }
        try {
            p_->frame();
        } catch (const std::exception& e) {
            // The frame counter has not moved yet, so the message carries the number of the frame
            // that threw, counted from 0.
            fail(std::string("exception: ") + e.what());
            return;
        }
        ++r_.frames;
        ++r_.room_frames[p_->engine->room_name()];
        check_frame();
        // Tested after check_frame(), which may have cleared ok.
        if (r_.ok && r_.frames % 500 == 0) check_saves();
        if (r_.ok && rnd_.chance(1.0 / 3000)) check_dump();
    }

    // Sends input down the same path as a script, through apply_event() with its default of acting
    // as a real pad, so a button given by role also presses its raw button. Shot requests are
    // collected and dropped.
    void event(const std::string& verb, const std::string& action, std::vector<std::string> args,
               std::vector<double> numbers) {
        ScriptEvent ev;
        ev.frame = r_.frames;
        ev.verb = verb;
        ev.action = action;
        ev.args = std::move(args);
        ev.numbers = std::move(numbers);
        std::vector<std::string> shots;
        apply_event(*p_, ev, shots);
    }

    // Walks the table, taking each weight off the drawn point until it falls inside one. With Left
    // at 6 and Right at 8, a draw of 7 passes Left, leaves 1 and lands on Right.
    const char* random_key() {
        double total = 0;
        for (const auto& k : kKeys) total += k.weight;
        double at = rnd_.unit() * total;
        for (const auto& k : kKeys) {
            if (at < k.weight) return k.name;
            at -= k.weight;
        }
        // Reached only if rounding in the subtractions carries the point past the last entry.
        return kKeys[0].name;
    }

    // The player mostly uses one device at a time for a while (keyboard, pad, mouse, fingers),
    // sometimes several at once; pads, the window and the host change under any of them.
    enum class Device { keyboard, pad, mouse, touch, mixed };

    // Lets go of all keys and pad buttons on record and centres the sticks of four slots before
    // choosing, so the device left behind does not go on steering the game.
    void switch_device() {
        for (const auto& k : held_) event("key", "up", {k}, {});
        held_.clear();
        for (auto [slot, control] : pad_held_)
            event("pad", "button", {}, {double(slot), double(control), 0});
        pad_held_.clear();
        for (int slot = 0; slot < 4; ++slot)
            for (const char* a : kAxes)
                event("pad", "axis", {}, {double(slot), double(pad_control(a)), 0});
        // The keyboard is listed twice and so comes up in two draws of six.
        const Device devices[] = {Device::keyboard, Device::keyboard, Device::pad,
                                  Device::mouse,    Device::touch,    Device::mixed};
        device_ = devices[rnd_.below(6)];
        // A device stays in use for about 100 to 799 frames.
        device_left_ = 100 + rnd_.below(700);
        // Without a pad in slot 0 most pad events would go nowhere; the one time in ten it is left
        // out plays that case as well.
        if (device_ == Device::pad && !p_->pads.connected(0) && rnd_.chance(0.9))
            event("pad", "connect", {kPadNames[rnd_.below(4)]}, {0, 16, 6});
    }

    // Runs once before each frame. Many draws here happen only under a condition, so adding,
    // removing or moving one changes everything that follows for a given seed.
    void random_input() {
        Game& game = *p_->game;
        Engine& e = *p_->engine;
        double w = game.g.width, h = game.g.height;
        if (--device_left_ <= 0) switch_device();
        bool mixed = device_ == Device::mixed;
        // With several devices active together each acts at 0.3 of its usual rate, which keeps the
        // total amount of input near that of one device.
        double rate = mixed ? 0.3 : 1;
        // Keys are held for a while, then let go.
        if ((device_ == Device::keyboard || mixed) && rnd_.chance(0.12 * rate)) {
            std::string k = random_key();
            // The same key drawn again means release, so held_ decides between down and up and has
            // to be updated along with each event.
            bool down = !held_.count(k);
            event("key", down ? "down" : "up", {k}, {});
            if (down)
                held_.insert(k);
            else
                held_.erase(k);
        }
        if (!held_.empty() && rnd_.chance(0.01)) {
            for (const auto& k : held_) event("key", "up", {k}, {});
            held_.clear();
        }
        // The mouse wanders and clicks; now and then it goes straight for a button.
        if (device_ == Device::mouse || mixed) {
            // Goes up to 20 units past the edges, so positions off the screen are played too. A
            // braced list is evaluated left to right, so x is drawn before y on any compiler.
            if (rnd_.chance(0.05 * rate))
                event("mouse", "move", {}, {rnd_.between(-20, w + 20), rnd_.between(-20, h + 20)});
            // Asks the engine whether the pointer is down instead of keeping a record, so this
            // also releases the press made on a button below.
            if (rnd_.chance(0.03 * rate))
                event("mouse", e.input.pointer_held(0) ? "up" : "down", {}, {});
            if (rnd_.chance(0.006 * rate)) {
                std::vector<Instance*> buttons = e.list(button);
                if (!buttons.empty()) {
                    auto* b = static_cast<Button*>(buttons[static_cast<std::size_t>(
                        rnd_.below(static_cast<int>(buttons.size())))]);
                    event("mouse", "move", {}, {b->centre_x(), b->pos_y});
                    event("mouse", "down", {}, {});
                }
            }
        }
        // Fingers.
        if ((device_ == Device::touch || mixed) && rnd_.chance(0.04 * rate)) {
            // Seven times in ten the first finger, otherwise finger 1 or 2, so that several
            // touches overlap.
            int f = rnd_.chance(0.7) ? 0 : 1 + rnd_.below(2);
            double x = rnd_.between(0, w), y = rnd_.between(0, h);
            if (!e.input.pointer_held(f))
                event("touch", "down", {}, {double(f), x, y});
            else if (rnd_.chance(0.5))
                event("touch", "move", {}, {double(f), x, y});
            else
                event("touch", "up", {}, {double(f)});
        }
        // Pads are pressed while they are there, and come and go under every device.
        if ((device_ == Device::pad || mixed) && rnd_.chance(0.1 * rate)) {
            int slot = rnd_.chance(0.8) ? 0 : rnd_.below(4);
            // One draw in five takes a raw control number from 0 to 23 instead of a named role,
            // which may be one the pad does not have.
            int control = rnd_.chance(0.8) ? pad_control(kRoles[rnd_.below(14)]) : rnd_.below(24);
            auto key = std::make_pair(slot, control);
            bool down = !pad_held_.count(key);
            // A fifth of the presses are partial, with a value between 0 and 1, as from an
            // analogue trigger; a release sends 0.
            event("pad", "button", {},
                  {double(slot), double(control), down ? (rnd_.chance(0.2) ? rnd_.unit() : 1) : 0});
            if (down)
                pad_held_.insert(key);
            else
                pad_held_.erase(key);
        }
        if ((device_ == Device::pad || mixed) && rnd_.chance(0.04 * rate)) {
            int slot = rnd_.chance(0.8) ? 0 : rnd_.below(4);
            int control = rnd_.chance(0.8) ? pad_control(kAxes[rnd_.below(4)]) : rnd_.below(8);
            // Three in ten return the axis to the centre. The others go as far as 1.2 either way,
            // past the normal range of 1, to exercise out-of-range readings.
            double value = rnd_.chance(0.3) ? 0 : rnd_.between(-1.2, 1.2);
            event("pad", "axis", {}, {double(slot), double(control), value});
        }
        if (rnd_.chance(0.001)) {
            // One connect in ten names a slot from 4 to 11, beyond the four the button and axis
            // events use.
            int slot = rnd_.chance(0.9) ? rnd_.below(4) : 4 + rnd_.below(8);
            event("pad", "connect", {kPadNames[rnd_.below(sizeof kPadNames / sizeof kPadNames[0])]},
                  {double(slot), double(rnd_.below(40)), double(rnd_.below(10))});
        }
        if (rnd_.chance(0.001)) event("pad", "disconnect", {}, {double(rnd_.below(6))});
        if (rnd_.chance(0.001)) {
            // Created before the frame is stepped, so its begin step falls within the coming
            // frame. A null result means no unplugging this time.
            if (auto* u = static_cast<MidFrameUnplug*>(e.create(MidFrameUnplug::kKind, 0, 0))) {
                u->pads = &p_->pads;
                // Favours the pad the game is using, seven times in ten when gp is 0 or more;
                // otherwise any of the four slots, connected or not.
                u->slot = p_->game->g.gp >= 0 && rnd_.chance(0.7) ? static_cast<int>(p_->game->g.gp)
                                                                  : rnd_.below(4);
            }
        }
        // The window: resized (through the window system, or as a minimised window reports
        // itself, below every minimum), switched to fullscreen, suspended.
        if (rnd_.chance(0.0015)) {
            Size s = kSizes[rnd_.below(sizeof kSizes / sizeof kSizes[0])];
            if (rnd_.chance(0.5)) {
                event("window", "", {}, {double(s.w), double(s.h)});
            } else {
                // Written straight into the window state, past the resize event, so the game meets
                // sizes the event route might have adjusted. A side of 1 or 0 also asks for a
                // suspend, as minimising does.
                p_->window.w = s.w;
                p_->window.h = s.h;
                if (s.w <= 1 || s.h <= 1) p_->window.suspend_pending = true;
            }
        }
        if (rnd_.chance(0.0005)) event("fullscreen", "", {}, {rnd_.chance(0.5) ? 1.0 : 0.0});
        if (rnd_.chance(0.001)) event("suspend", "", {}, {});
        // The host answers questions and changes its mind about the pointer.
        if (rnd_.chance(0.001) && p_->host.answers.size() < 4)
            p_->host.answers.push_back(rnd_.chance(0.5));
        if (rnd_.chance(0.0005)) p_->host.mouse_moved = !p_->host.mouse_moved;
        if (rnd_.chance(0.0005)) p_->host.touch_or_mouse = rnd_.chance(0.5) ? 2 : 0;
        // What the harness's own host remembers is not the game's memory.
        if (p_->host.log.size() > 1000) p_->host.log.clear();
        if (p_->host.messages.size() > 100) p_->host.messages.clear();
        if (p_->host.questions.size() > 100) p_->host.questions.clear();
    }

    // ---- checks ------------------------------------------------------------------------
    void check_frame() {
        // Each check returns at its first failure, so only frames that pass reach the digest.
        Engine& e = *p_->engine;
        Globals& g = p_->game->g;
        // Every user of the save store opens and closes within one handler.
        if (!p_->game->saves.document().empty())
            return void(fail("save file " + g.current_file + " left open after the frame"));
        auto sane = [](double v, double lo, double hi) {
            return std::isfinite(v) && v >= lo && v <= hi;
        };
        // Must hold whatever the window is, even at 0 x 0, and non-finite values fail as well.
        if (!sane(g.width, 800, 1366) || !sane(g.height, 600, 1024))
            return void(fail("logical screen out of bounds: " + number_text(g.width) + " x " +
                             number_text(g.height)));
        // A view may lie anywhere, negative positions included, so x and y need only be finite;
        // its size must be at least 1 each way.
        for (const View& v : e.views)
            if (!std::isfinite(v.x) || !std::isfinite(v.y) || !sane(v.w, 1, 1e5) ||
                !sane(v.h, 1, 1e5))
                return void(fail("view out of bounds: " + number_text(v.x) + "," +
                                 number_text(v.y) + " " + number_text(v.w) + " x " +
                                 number_text(v.h)));
        std::size_t n = e.all().size();
        // Updated before the limit is tested, so the summary of a runaway shows the count that
        // failed.
        if (n > r_.max_instances) r_.max_instances = n;
        if (n > 200000) return void(fail("instance count runs away: " + std::to_string(n)));
        // The digest of the run, for repeatability.
        auto mix = [this](double v) {
            // Rounds to sixteenths before mixing, so tiny floating-point differences mostly drop
            // out: 10.03 gives 160 and 10.04 gives 161. Going through a signed integer keeps
            // negative positions well defined.
            std::uint64_t bits =
                static_cast<std::uint64_t>(static_cast<std::int64_t>(std::llround(v * 16)));
            // Multiplying after each xor makes the order of the values count, not just which
            // values occurred.
            r_.digest = (r_.digest ^ bits) * 0x100000001b3ULL;
        };
        mix(e.room());
        mix(static_cast<double>(n));
        if (Instance* hero = e.first(player)) {
            mix(hero->x);
            mix(hero->y);
        }
    }

    // Called between frames or once the game is closed, when a save should be complete on disk.
    void check_saves() {
        ++r_.save_checks;
        std::error_code ec;
        // On an error the iterator is simply at its end, so a folder that cannot be listed passes
        // this part.
        for (const auto& entry : fs::directory_iterator(file_path(data_dir_), ec)) {
            std::string name = path_text(entry.path().filename());
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0)
                return void(fail("a temporary file was left behind: " + name));
        }
        // A store of its own reads the files back from the folder, so the check sees what was
        // written and not what the game holds in memory.
        DiskFileStore disk(data_dir_);
        for (int n = 0; n < kSaveFiles; ++n) {
            std::string name = SaveStore::file_name(n);
            auto text = disk.read(name);
            // A save that does not exist yet is fine.
            if (!text) continue;
            std::string why = check_save_text(*text);
            if (!why.empty()) return void(fail("save " + name + " does not decode: " + why));
        }
    }

    void check_dump() {
        std::string line = dump_state(*p_, r_.frames);
        // With exceptions turned off, bad text gives a discarded value, which is tested before
        // looking for the key.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.contains("instances")) fail("the runner's dump is not JSON");
    }

    // Keeps the first failure: later calls return without touching the message. Clearing ok is
    // also what makes the loops above wind down.
    SoakReport fail(const std::string& why) {
        if (!r_.ok) return r_;
        r_.ok = false;
        std::ostringstream s;
        s << "soak seed " << o_.seed << ", frame " << r_.frames << " (cycle " << r_.cycles << " on "
          << os_name(system_) << ", visit " << r_.visits;
        // No platform exists between programs or after the run, and then the room is left out.
        if (p_ && p_->engine) s << ", room " << p_->engine->room_name(room_);
        s << "): " << why << "; rerun: quillmoor-run --soak " << o_.seed << " --soak-visit "
          << o_.visit_frames << " --frames " << o_.frames;
        r_.failure = s.str();
        return r_;
    }

    SoakOptions o_;
    SoakRandom rnd_;
    SoakReport r_;
    std::string data_dir_;
    // Null before the first program start and between cycles; start_program() replaces it, so
    // pointers into it must not be kept across a frame.
    std::unique_ptr<HeadlessPlatform> p_;
    Os system_ = Os::linux;
    bool touchscreen_ = false;
    int start_w_ = 1366, start_h_ = 768;
    Visit visit_ = Visit::intro;
    RoomId room_ = 0;
    std::set<std::string> held_;
    // Slot and control number of each pad button sent down and not yet up.
    std::set<std::pair<int, int>> pad_held_;
    Device device_ = Device::keyboard;
    long device_left_ = 0;
};

}  // namespace

// Returns an empty string when the text is good and otherwise the reason. An empty file counts as
// good. The checks go from the outer form inwards, and later ones rely on earlier ones.
std::string check_save_text(const std::string& stored) {
    if (stored.empty()) return "";
    if (stored.find_first_of("\r\n") != std::string::npos) return "more than one line";
    if (stored.size() % 4 != 0) return "base64 of " + std::to_string(stored.size()) + " characters";
    // Without any padding this is npos, which no index reaches, so the padding test below then
    // fails by itself.
    std::size_t pad = stored.find('=');
    for (std::size_t i = 0; i < stored.size(); ++i) {
        char c = stored[i];
        bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                     c == '+' || c == '/';
        // The length is a multiple of four and not zero here, so size - 2 cannot wrap. In "QQ=="
        // both signs pass at 2 and 3; in "Q=Q=" the one at 1 is refused.
        bool padding = c == '=' && i >= stored.size() - 2 && i >= pad;
        if (!alpha && !padding) return "character " + std::to_string(i) + " is not base64";
    }
    std::string ini = base64_decode(stored);
    // Encoding again catches what the character test lets through, such as "QQ=Q", or "QR==" where
    // a standard encoder writes "QQ==" for the same byte.
    if (base64_encode(ini) != stored) return "not the standard base64 of its text";
    std::size_t start = 0;
    int lineno = 0;
    bool in_section = false;
    while (start < ini.size()) {
        std::size_t end = ini.find('\n', start);
        // The last line need not end in a newline.
        if (end == std::string::npos) end = ini.size();
        // A carriage return would stay in the line, so "[General]" followed by one counts as a
        // broken section.
        std::string line = ini.substr(start, end - start);
        ++lineno;
        if (!line.empty()) {
            if (line.front() == '[') {
                // A lone "[" fails here too, since its last character is not "]".
                if (line.back() != ']')
                    return "line " + std::to_string(lineno) + " is a broken section";
                in_section = true;
            } else if (!in_section || line.find('=') == std::string::npos || line.front() == '=') {
                // Also the answer for a key before any section and for a line that starts with
                // "=".
                return "line " + std::to_string(lineno) +
                       " is not key=value: " + line.substr(0, 40);
            } else if (!parse_number(line.substr(line.find('=') + 1))) {
                // The value is all that follows the first "=", so a second "=" becomes part of it
                // and must still parse as a number.
                return "line " + std::to_string(lineno) + " holds no number: " + line.substr(0, 40);
            }
        }
        // After the last line this steps past the end of the text, which ends the loop.
        start = end + 1;
    }
    // Read with the game's own parser at last. The default of 0 makes a missing marker fail just
    // like one with another value.
    IniDocument doc = IniDocument::parse(ini);
    if (doc.number("General", kMarkerKey, 0) != 1) return "no marker key";
    return "";
}

// Builds a new Soak each time, so runs share nothing but a data folder the caller names.
SoakReport run_soak(const SoakOptions& options) {
    return Soak(options).run();
}

std::string SoakReport::summary() const {
    std::ostringstream s;
    s << (ok ? "soak passed: " : "soak FAILED: ") << frames << " frames, " << cycles << " cycles, "
      << program_starts << " program starts, " << visits << " room visits, " << bonus_levels_started
      << " bonus levels started, " << captures << " frames drawn, " << save_checks
      << " save checks, at most " << max_instances << " instances\n  frames per room:";
    for (const auto& [room, n] : room_frames) s << " " << room << " " << n;
    s << "\n  resident kB after each cycle:";
    for (long kb : rss_kb) s << " " << kb;
    s << "\n  heap kB in use after each cycle:";
    for (long kb : heap_kb) s << " " << kb;
    char d[32];
    // Sixteen digits with leading zeros, so digests of two runs compare as plain text; they and
    // the closing null fit in 32 bytes.
    std::snprintf(d, sizeof d, "%016llx", static_cast<unsigned long long>(digest));
    s << "\n  digest " << d;
    if (!ok) s << "\n  " << failure;
    return s.str();
}

}  // namespace qm
