/*
 * Writes a played game as lines of text, reads such text back, and compares a replay with it.
 * RecordingWriter buffers the header, the start line, events and checks; parse_recording() reads
 * them under limits on frames and counts. Both sides reduce the game to a list of small hashes
 * with collect_state(): a check line holds only those that changed, and CheckFollower rebuilds the
 * full list from check to check, so checks must be followed in order. InputWatch and sync_pads()
 * turn live input into script events.
 */
#include "record/recording.hpp"

#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "engine/engine.hpp"
#include "engine/files.hpp"
#include "engine/input.hpp"
#include "frame/game.hpp"
#include "frame/globals.hpp"
#include "persistence/base64.hpp"
#include "persistence/save_store.hpp"
#include "platform/headless/headless_host.hpp"

namespace qm {

namespace {

constexpr const char* kMagic = "quillmoor-recording";
constexpr int kVersion = 1;

// FNV-1a, 64 bits.
class Hasher {
  public:
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 0x100000001b3ULL;
    }
    // The length goes first, so that neighbouring texts cannot run together: "ab" then "c" feeds
    // in other bytes than "a" then "bc".
    void text(const std::string& s) {
        number(static_cast<double>(s.size()));
        bytes(s.data(), s.size());
    }
    // Takes the bytes of the double, so a difference in its last bit counts, and 0 and -0 are
    // different values here.
    void number(double v) { bytes(&v, sizeof v); }
    std::uint64_t value() const { return h_; }
    std::uint32_t small() const { return static_cast<std::uint32_t>(h_ ^ (h_ >> 32)); }

  private:
    std::uint64_t h_ = 0xcbf29ce484222325ULL;
};

// Every global as one item each.
class GlobalItems final : public FieldVisitor {
  public:
    GlobalItems(const Engine& e, StateItems& out, bool names) : e_(e), out_(out), names_(names) {}
    void field(const char* name, double& v) override {
        Hasher h;
        h.number(v);
        add(name, h);
    }
    void field(const char* name, std::string& v) override {
        Hasher h;
        h.text(v);
        add(name, h);
    }
    void field(const char* name, Ref& v) override {
        const Instance* i = e_.get(v);
        Hasher h;
        // A reference is hashed as the instance's number, or as its id when the number is
        // negative; one that leads to no instance counts as -1.
        h.number(i ? (i->number >= 0 ? i->number : static_cast<double>(i->id())) : -1.0);
        add(name, h);
    }
    void field(const char* name, std::vector<double>& v) override {
        Hasher h;
        h.number(static_cast<double>(v.size()));
        for (double d : v) h.number(d);
        add(name, h);
    }
    void field(const char* name, std::vector<std::string>& v) override {
        Hasher h;
        h.number(static_cast<double>(v.size()));
        for (const auto& s : v) h.text(s);
        add(name, h);
    }

  private:
    // Hash and name are appended together, so with names on, names[i] describes hashes[i];
    // collect_state() does the same for its own items.
    void add(const char* name, const Hasher& h) {
        out_.hashes.push_back(h.small());
        if (names_) out_.names.push_back(std::string("global ") + name);
    }
    const Engine& e_;
    StateItems& out_;
    bool names_;
};

std::string hex(std::uint64_t v, int digits) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%0*" PRIx64, digits, v);
    return buf;
}

// Sixteen digits are what 64 bits can hold, and the whole text must be used up: "1f" gives 31,
// "1fg" is refused.
bool parse_hex(const std::string& s, std::uint64_t& v) {
    if (s.empty() || s.size() > 16) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v, 16);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// A whole number of 0 or more. One past what a long holds (32 bits on Windows) reads as the
// largest long: a frame that far lies past every check and end, and is refused as such.
bool parse_whole(const std::string& s, long& v) {
    long long wide = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), wide);
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size() || wide < 0) return false;
    v = wide > std::numeric_limits<long>::max() ? std::numeric_limits<long>::max()
                                                : static_cast<long>(wide);
    return true;
}

}  // namespace

std::vector<std::optional<std::string>> read_save_files(FileStore& files) {
    std::vector<std::optional<std::string>> saves(kSaveFiles);
    for (int n = 0; n < kSaveFiles; ++n)
        saves[static_cast<std::size_t>(n)] = files.read(SaveStore::file_name(n));
    return saves;
}

// Covers the 32-bit item hashes in their order, not the names, so collecting with or without names
// gives the same digest.
std::uint64_t StateItems::digest() const {
    Hasher h;
    h.bytes(hashes.data(), hashes.size() * sizeof(std::uint32_t));
    return h.value();
}

// An item is known in a recording by its position alone, so the order here is part of the format:
// room, globals, living instances with five items each, save files. One instance more moves the
// save files five places on, and the next check line lists the positions whose hash differs
// because of it.
StateItems collect_state(Engine& e, Game& g, FileStore& files, bool with_names) {
    StateItems out;
    // name is a function, called only with names on, so the label texts cost nothing on an
    // ordinary check.
    auto add = [&](const Hasher& h, auto&& name) {
        out.hashes.push_back(h.small());
        if (with_names) out.names.push_back(name());
    };
    {
        Hasher h;
        h.text(e.room_name());
        add(h, [&] { return std::string("room"); });
    }
    GlobalItems globals(e, out, with_names);
    visit_globals(g.g, globals);
    long k = 0;
    for (const auto& up : e.all()) {
        const Instance& i = *up;
        // Dead instances are left out before k is counted up, so k numbers the living ones in the
        // order of e.all().
        if (!i.alive()) continue;
        auto label = [&] {
            return "instance " + std::to_string(k) + " (" + e.kinds.name(i.kind()) + " " +
                   std::to_string(i.number) + ")";
        };
        Hasher who;
        who.text(e.kinds.name(i.kind()));
        who.number(i.number);
        add(who, [&] { return label() + " kind and number"; });
        const std::pair<const char*, double> fields[] = {
            {"x", i.x.get()}, {"y", i.y.get()}, {"hspeed", i.hspeed}, {"vspeed", i.vspeed}};
        for (const auto& field : fields) {
            Hasher h;
            h.number(field.second);
            add(h, [&] { return label() + " " + field.first; });
        }
        ++k;
    }
    for (int n = 0; n < kSaveFiles; ++n) {
        std::optional<std::string> text = files.read(SaveStore::file_name(n));
        Hasher h;
        // A missing file hashes 0 alone, an empty one hashes 1 and then the length 0, so the two
        // differ.
        h.number(text ? 1 : 0);
        if (text) h.text(*text);
        add(h, [&] { return "save file " + std::to_string(n); });
    }
    return out;
}

long Recording::frames() const {
    // An end_frame of 0 or more decides alone. Otherwise the length is worked out: frames count
    // from 0, so an event or check at frame 9 means at least 10 frames.
    if (end_frame >= 0) return end_frame;
    long last = 0;
    for (const auto& ev : events) last = std::max(last, ev.frame + 1);
    for (const auto& c : checks) last = std::max(last, c.frame + 1);
    return last;
}

// The magic line must come first, apart from empty and # lines, and the start line parts
// before_start from events. Each refusal here throws a ScriptError with a line number, so the
// caller gets a whole Recording or none.
Recording parse_recording(const std::string& text) {
    Recording r;
    r.start.saves.assign(kSaveFiles, std::nullopt);
    bool magic = false, started = false;
    // What the file can hold bounds every frame and count in it: checks come in order, at most
    // kCheckInterval frames apart, and a check's items past the previous check's are all listed.
    long last_check = -1;
    std::size_t last_count = 0;
    int end_line = 0;
    int last = for_each_script_line(text, true, [&](const std::string& line, int lineno) {
        std::vector<std::string> t = script_words(line, lineno);
        if (t.empty() || t[0][0] == '#') return;
        if (end_line > 0)
            throw ScriptError(lineno,
                              "a line after the end line (line " + std::to_string(end_line) + ")");
        const std::string& w = t[0];
        auto need = [&](std::size_t n) {
            if (t.size() != n) throw ScriptError(lineno, "wrong number of arguments to " + w);
        };
        long v = 0;
        if (!magic) {
            if (w != kMagic || t.size() != 2 || t[1] != std::to_string(kVersion))
                throw ScriptError(lineno, std::string("not a recording of this game (expected \"") +
                                              kMagic + " " + std::to_string(kVersion) + "\")");
            magic = true;
        } else if (w == "system") {
            need(2);
            auto os = os_from_name(t[1]);
            if (!os) throw ScriptError(lineno, "unknown system " + script_excerpt(t[1]));
            r.start.system = *os;
        } else if (w == "os_version" || w == "dpi") {
            need(2);
            // The test !(d >= 0) also catches a NaN, for which d < 0 would be false; isfinite
            // catches infinity.
            double d = 0;
            auto res = std::from_chars(t[1].data(), t[1].data() + t[1].size(), d);
            if (res.ec != std::errc() || res.ptr != t[1].data() + t[1].size() || !(d >= 0) ||
                !std::isfinite(d) || (w == "dpi" && (d < 1 || d > 10000)))
                throw ScriptError(
                    lineno, w + (w == "dpi" ? " takes a number 1 to 10000" : " takes a number"));
            (w == "dpi" ? r.start.dpi : r.start.os_version) = d;
        } else if (w == "window") {
            need(3);
            long ww = 0, wh = 0;
            if (!parse_whole(t[1], ww) || !parse_whole(t[2], wh) || ww < 1 || wh < 1 ||
                ww > 16384 || wh > 16384)
                throw ScriptError(lineno, "window takes a width and a height");
            r.start.window_w = static_cast<int>(ww);
            r.start.window_h = static_cast<int>(wh);
        } else if (w == "fullscreen" || w == "gamepads") {
            need(2);
            if (t[1] != "0" && t[1] != "1") throw ScriptError(lineno, w + " takes 0 or 1");
            (w == "fullscreen" ? r.start.fullscreen : r.start.gamepads) = t[1] == "1";
        } else if (w == "seed") {
            need(2);
            std::uint64_t s = 0;
            auto res = std::from_chars(t[1].data(), t[1].data() + t[1].size(), s);
            if (res.ec != std::errc() || res.ptr != t[1].data() + t[1].size())
                throw ScriptError(lineno, "seed takes a whole number");
            r.start.seed = s;
        } else if (w == "save") {
            need(3);
            // The bound matters for the next step: v is an index into saves, which was given
            // kSaveFiles entries at the top. A second save line for the same number replaces the
            // first.
            if (!parse_whole(t[1], v) || v >= kSaveFiles)
                throw ScriptError(lineno, "save takes a file number 0 to 11");
            r.start.saves[static_cast<std::size_t>(v)] = base64_decode(t[2]);
        } else if (w == "start") {
            need(1);
            started = true;
        } else if (w == "check") {
            if (t.size() < 4)
                throw ScriptError(lineno, "check takes a frame, a digest and n=COUNT");
            RecordedCheck c;
            c.line = lineno;
            if (!parse_whole(t[1], c.frame))
                throw ScriptError(lineno, "check takes a frame number");
            if (!started) throw ScriptError(lineno, "a check before the start line");
            // last_check starts at -1, so the first check lies at frame 0 to kCheckInterval - 1. A
            // frame number that parse_whole() cut down to the largest long fails here too.
            if (c.frame <= last_check || c.frame > last_check + kCheckInterval)
                throw ScriptError(lineno, "a check at frame " + std::to_string(c.frame) +
                                              ": checks come in order, at most " +
                                              std::to_string(kCheckInterval) +
                                              " frames apart (the one before is at frame " +
                                              std::to_string(last_check) + ")");
            if (!parse_hex(t[2], c.digest)) throw ScriptError(lineno, "check takes a digest");
            long n = 0;
            if (t[3].rfind("n=", 0) != 0 || !parse_whole(t[3].substr(2), n))
                throw ScriptError(lineno, "check takes n=COUNT after the digest");
            // CheckFollower::verify() sizes its list by this count, so it may not exceed what the
            // lines account for: after n=100, a line with 3 items may say at most n=103. A smaller
            // count is accepted, since instances come and go.
            c.count = static_cast<std::size_t>(n);
            // Items the check before did not have are listed here, each of them.
            if (c.count > last_count + (t.size() - 4))
                throw ScriptError(
                    lineno, "n=" + std::to_string(n) +
                                " is more state items than the line lists (" +
                                std::to_string(t.size() - 4) +
                                ") past the check before (n=" + std::to_string(last_count) + ")");
            // A word such as 12=0a1b2c3d gives item 12 and its hash. The item must be below the
            // count, because verify() uses it as an index with no test of its own.
            for (std::size_t i = 4; i < t.size(); ++i) {
                auto eq = t[i].find('=');
                long item = 0;
                std::uint64_t h = 0;
                if (eq == std::string::npos || !parse_whole(t[i].substr(0, eq), item) ||
                    !parse_hex(t[i].substr(eq + 1), h) || static_cast<std::size_t>(item) >= c.count)
                    throw ScriptError(lineno, "bad item " + script_excerpt(t[i]));
                c.changed.emplace_back(static_cast<std::size_t>(item),
                                       static_cast<std::uint32_t>(h));
            }
            last_check = c.frame;
            last_count = c.count;
            r.checks.push_back(std::move(c));
        } else if (w == "end") {
            need(2);
            if (!parse_whole(t[1], r.end_frame))
                throw ScriptError(lineno, "end takes a frame count");
            // The end is a count, not the number of a frame: after a last check at frame 59 the
            // smallest value is 60 and the largest 60 + kCheckInterval. Without a check the
            // smallest is 0.
            if (r.end_frame <= last_check || r.end_frame > last_check + 1 + kCheckInterval)
                throw ScriptError(lineno, "the end at frame " + std::to_string(r.end_frame) +
                                              " does not follow the last check (frame " +
                                              std::to_string(last_check) + ")");
            end_line = lineno;
        } else {
            // Words that are not the recording's own go to the script parser; the event then
            // counts as before or after the start by whether the start line has been read yet.
            ScriptEvent ev = parse_script_words(t, lineno);
            // A recording comes from someone else: its screenshots are plain names that the
            // replay may write only inside the folder its user names.
            if (ev.verb == "shot" && !FileStore::valid_name(ev.args.at(0)))
                throw ScriptError(
                    lineno,
                    "a shot takes a plain file name (no folder, no \"..\", no leading dot)");
            (started ? r.events : r.before_start).push_back(std::move(ev));
        }
    });
    if (!magic) throw ScriptError(last, "the file is empty");
    if (!started)
        throw ScriptError(
            last, "the recording never reached the start of the game (this is its last line)");
    // No event lies past the frames the file tells of.
    const long limit = r.end_frame >= 0 ? r.end_frame : last_check + 1 + kCheckInterval;
    // Tested after the whole text is read, because the end line comes last. An event exactly at
    // the limit is let through.
    for (const auto& ev : r.events)
        if (ev.frame > limit)
            throw ScriptError(
                ev.line, "an event at frame " + std::to_string(ev.frame) +
                             " lies past the recording's " +
                             (r.end_frame >= 0 ? "end (frame " : "last check (frame ") +
                             std::to_string(r.end_frame >= 0 ? r.end_frame : last_check) + ")");
    return r;
}

RecordingWriter::RecordingWriter(const std::string& path) : path_(path) {
    out_ = open_file(path, "wb");
    if (!out_)
        throw std::runtime_error("cannot write the recording " + path + ": " +
                                 std::strerror(errno));
}

RecordingWriter::~RecordingWriter() {
    flush();
    if (out_) std::fclose(out_);
}

// Only adds to memory: nothing reaches the file before flush(), which the destructor calls once
// more.
void RecordingWriter::line(const std::string& text) {
    buffer_ += text;
    buffer_ += '\n';
}

void RecordingWriter::header(const RecordingStart& s) {
    line(std::string(kMagic) + " " + std::to_string(kVersion));
    line(std::string("system ") + os_name(s.system));
    line("os_version " + script_number(s.os_version));
    line("window " + std::to_string(s.window_w) + " " + std::to_string(s.window_h));
    line("dpi " + script_number(s.dpi));
    line(std::string("fullscreen ") + (s.fullscreen ? "1" : "0"));
    line(std::string("gamepads ") + (s.gamepads ? "1" : "0"));
    line("seed " + std::to_string(s.seed));
    // A save that was missing gets no line, and parse_recording() leaves it at nullopt, so missing
    // and present files stay apart.
    for (std::size_t n = 0; n < s.saves.size(); ++n)
        if (s.saves[n])
            line("save " + std::to_string(n) + " " + quote_script_text(base64_encode(*s.saves[n])));
}

void RecordingWriter::event(const ScriptEvent& ev) {
    line(format_event(ev));
}

void RecordingWriter::started() {
    line("start");
}

void RecordingWriter::check(long frame, const StateItems& state) {
    std::string s = "check " + std::to_string(frame) + " " + hex(state.digest(), 16) +
                    " n=" + std::to_string(state.hashes.size());
    // An item is listed when it is new or differs from the check before: after A B C, the state A
    // D C E lists items 1 and 3. The first check lists all its items, and a list that only became
    // shorter at its end shows in n= alone.
    for (std::size_t i = 0; i < state.hashes.size(); ++i)
        if (i >= last_.size() || last_[i] != state.hashes[i])
            s += " " + std::to_string(i) + "=" + hex(state.hashes[i], 8);
    last_ = state.hashes;
    line(s);
}

void RecordingWriter::end(long frames) {
    line("end " + std::to_string(frames));
}

bool RecordingWriter::flush() {
    if (!out_ || buffer_.empty()) return ok_;
    // After one failure ok_ stays false: no further write is tried, the message comes once, and
    // the buffer is still emptied below so that it does not grow.
    if (ok_ && (std::fwrite(buffer_.data(), 1, buffer_.size(), out_) != buffer_.size() ||
                std::fflush(out_) != 0)) {
        ok_ = false;
        std::fprintf(stderr, "quillmoor: the recording %s could not be written: %s\n",
                     path_.c_str(), std::strerror(errno));
    }
    buffer_.clear();
    return ok_;
}

std::optional<std::string> CheckFollower::verify(const RecordedCheck& c, Engine& e, Game& g,
                                                 FileStore& files) {
    // expected_ still holds the list of the check before. It is cut or filled up to the new count,
    // then the changed items are put in; skipping a check could leave old hashes in it and report
    // a false difference.
    expected_.resize(c.count, 0);
    for (const auto& [i, h] : c.changed) expected_[i] = h;
    // The ordinary case needs no names. Only after a mismatch is the state collected again with
    // them, to say which item differs first.
    StateItems now = collect_state(e, g, files, false);
    if (now.hashes == expected_ && now.digest() == c.digest) return std::nullopt;
    StateItems named = collect_state(e, g, files, true);
    // Compares the part both lists have; a difference in length is reported only when that part
    // agrees, and the digest only when the lists are equal.
    std::size_t n = std::min(named.hashes.size(), expected_.size());
    for (std::size_t i = 0; i < n; ++i)
        if (named.hashes[i] != expected_[i]) return named.names[i];
    if (named.hashes.size() != expected_.size())
        return "the number of state items (recorded " + std::to_string(expected_.size()) +
               ", replayed " + std::to_string(named.hashes.size()) + ")";
    return std::string("the digest");
}

// Takes the keys and pointers as they stand before new input arrives; changes() compares with this
// copy afterwards.
void InputWatch::before(const Input& in) {
    keys_.assign(Input::kKeys, 0);
    for (int k = 0; k < Input::kKeys; ++k) keys_[static_cast<std::size_t>(k)] = in.key_held(k);
    for (int p = 0; p < Input::kPointers; ++p) {
        px_[p] = in.pointer_x(p);
        py_[p] = in.pointer_y(p);
        pheld_[p] = in.pointer_held(p);
    }
}

namespace {

// The presses and releases that take a button from `was` to held/pressed/released, given
// that its edges were clear before.
std::vector<bool> button_steps(bool was, bool held, bool pressed, bool released) {
    // With both edges set, the state before and after gives the order: a button that was up, with
    // both edges and not held, gives down, up; the same but held gives down, up, down. Several
    // quick taps come out as one, which leaves the same held state and edges.
    std::vector<bool> steps;  // true: down
    if (was) {
        if (released) steps.push_back(false);
        if (pressed) steps.push_back(true);
        if (!held && pressed) steps.push_back(false);
    } else {
        if (pressed) steps.push_back(true);
        if (released) steps.push_back(false);
        if (held && released) steps.push_back(true);
    }
    return steps;
}

ScriptEvent make_event(long frame, const char* verb, const char* action) {
    ScriptEvent ev;
    ev.frame = frame;
    ev.verb = verb;
    ev.action = action;
    return ev;
}

}  // namespace

void InputWatch::changes(const Input& in, long frame, std::vector<ScriptEvent>& out) const {
    // The window's keys by code (a code without a name comes from no window key).
    static const std::vector<const char*> names = [] {
        std::vector<const char*> n(Input::kKeys);
        for (int k = 0; k < Input::kKeys; ++k) n[static_cast<std::size_t>(k)] = key_name(k, false);
        return n;
    }();
    for (int k = 0; k < Input::kKeys; ++k) {
        // keys_ is empty until before() has run, and a key then counts as up.
        bool was = k < static_cast<int>(keys_.size()) && keys_[static_cast<std::size_t>(k)];
        const char* name = names[static_cast<std::size_t>(k)];
        // The edges are tested as well as the state: a key pressed and released within one frame
        // is up before and after, yet must be recorded.
        if (!name || (was == in.key_held(k) && !in.key_pressed(k) && !in.key_released(k))) continue;
        for (bool down : button_steps(was, in.key_held(k), in.key_pressed(k), in.key_released(k))) {
            ScriptEvent ev = make_event(frame, "key", down ? "down" : "up");
            ev.args = {name};
            out.push_back(std::move(ev));
        }
    }
    for (int p = 0; p < Input::kPointers; ++p) {
        double x = in.pointer_x(p), y = in.pointer_y(p);
        // The move is written ahead of the press, so the button goes down at the new position; a
        // mouse press therefore carries no coordinates.
        if (x != px_[p] || y != py_[p]) {
            ScriptEvent ev = make_event(frame, p == 0 ? "mouse" : "touch", "move");
            ev.numbers = p == 0 ? std::vector<double>{x, y} : std::vector<double>{double(p), x, y};
            out.push_back(std::move(ev));
        }
        for (bool down : button_steps(pheld_[p], in.pointer_held(p), in.pointer_pressed(p),
                                      in.pointer_released(p))) {
            ScriptEvent ev = make_event(frame, p == 0 ? "mouse" : "touch", down ? "down" : "up");
            if (p > 0)
                ev.numbers =
                    down ? std::vector<double>{double(p), x, y} : std::vector<double>{double(p)};
            out.push_back(std::move(ev));
        }
    }
}

// The first number is the slot, except for the action slots, where it is how many slots there are.
// at() throws when an argument is missing, and an action not named here changes nothing.
void apply_pad_event(FramePads& pads, const ScriptEvent& ev) {
    int slot = static_cast<int>(ev.numbers.at(0));
    if (ev.action == "connect")
        pads.connect(slot, ev.args.at(0), static_cast<int>(ev.numbers.at(1)),
                     static_cast<int>(ev.numbers.at(2)));
    else if (ev.action == "disconnect")
        pads.disconnect(slot);
    else if (ev.action == "slots")
        pads.reported_slots = slot;
    else if (ev.action == "button")
        pads.set_button(slot, static_cast<int>(ev.numbers.at(1)), ev.numbers.at(2));
    else if (ev.action == "axis")
        pads.set_axis(slot, static_cast<int>(ev.numbers.at(1)), ev.numbers.at(2));
}

// mirror holds the pads as a replay would have them. Each difference from the live pads becomes an
// event that is applied to mirror at once, so the next comparison starts from what has already
// been recorded.
void sync_pads(const GamepadLayer& live, FramePads& mirror, long frame,
               std::vector<ScriptEvent>& out) {
    auto emit = [&](ScriptEvent ev) {
        apply_pad_event(mirror, ev);
        out.push_back(std::move(ev));
    };
    int slots = live.supported() ? std::min(live.slot_count(), Input::kMaxPadSlots) : 0;
    if (slots != mirror.reported_slots) {
        ScriptEvent ev = make_event(frame, "pad", "slots");
        ev.numbers = {static_cast<double>(slots)};
        emit(std::move(ev));
    }
    // Slots beyond the live count are still looked at while mirror has pads there: if the live
    // count falls from 4 to 2, slots 2 and 3 can still get their disconnect.
    int highest = std::max(slots, static_cast<int>(mirror.pads.size()));
    for (int s = 0; s < std::min(highest, Input::kMaxPadSlots); ++s) {
        bool on = live.supported() && live.connected(s);
        bool had = mirror.connected(s);
        if (!on) {
            if (had) {
                ScriptEvent ev = make_event(frame, "pad", "disconnect");
                ev.numbers = {static_cast<double>(s)};
                emit(std::move(ev));
            }
            continue;
        }
        // The description as one script line holds it.
        std::string d = live.description(s);
        for (char& c : d)
            if (c == '\n' || c == '\r') c = ' ';
        int buttons = std::clamp(live.button_count(s), 0, 4096),
            axes = std::clamp(live.axis_count(s), 0, 4096);
        // A changed description or count is written as a new connect for the same slot, with no
        // disconnect before it.
        if (!had || mirror.description(s) != d || mirror.button_count(s) != buttons ||
            mirror.axis_count(s) != axes) {
            ScriptEvent ev = make_event(frame, "pad", "connect");
            ev.numbers = {static_cast<double>(s), static_cast<double>(buttons),
                          static_cast<double>(axes)};
            ev.args = {d};
            emit(std::move(ev));
        }
        auto value = [&](const char* kind, int control, double now, double was) {
            // now is already clamped, so a live value of 1.2 is recorded as 1 and then compares
            // equal to a mirror at 1 rather than being written again in each frame.
            if (now == was) return;
            ScriptEvent ev = make_event(frame, "pad", kind);
            ev.numbers = {static_cast<double>(s), static_cast<double>(control), now};
            emit(std::move(ev));
        };
        // Runs after any connect has been applied, since the values are compared with mirror's.
        // Each code is asked both as a button and as an axis.
        for (int c = pad_face1; c <= pad_axisrv; ++c) {
            value("button", c, std::clamp(live.button_value(s, c), 0.0, 1.0),
                  mirror.button_value(s, c));
            value("axis", c, std::clamp(live.axis_value(s, c), -1.0, 1.0), mirror.axis_value(s, c));
        }
        for (int c = 0; c < buttons; ++c)
            value("button", c, std::clamp(live.button_value(s, c), 0.0, 1.0),
                  mirror.button_value(s, c));
        for (int c = 0; c < axes; ++c)
            value("axis", c, std::clamp(live.axis_value(s, c), -1.0, 1.0), mirror.axis_value(s, c));
    }
}

}  // namespace qm
