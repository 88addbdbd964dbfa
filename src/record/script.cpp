/*
 * Turns lines of script text into ScriptEvents and writes events back as such lines. Text passes
 * through for_each_script_line, which splits and numbers the lines, then script_words, which cuts
 * a line into words, then parse_script_words, which checks the words against the form of their
 * verb and fills the event's action, args and numbers. format_event reads those slots back by
 * position, so a verb's layout has to change in both functions together. Bad text is reported as a
 * ScriptError carrying the line number. Nothing is kept between calls except constant tables.
 */
#include "record/script.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/input.hpp"

namespace qm {

// Quotes a piece of input for an error message: at most its first 40 bytes, with control bytes
// spelled out, so a tab shows as \x09. When text was cut, its full length follows, as in "..." (75
// characters).
std::string script_excerpt(const std::string& text) {
    constexpr std::size_t kShown = 40;
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
        // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 text, would be
        // negative there, pass the test below 0x20 and be escaped.
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += "\"";
    if (text.size() > kShown) out += " (" + std::to_string(text.size()) + " characters)";
    return out;
}

// Blanks, tabs and carriage returns separate words, so lines ending in CR LF read like the others.
// A word that begins with a quote runs to the closing quote and may hold blanks or be empty; a
// quote further inside a bare word is an ordinary character. For example, connect 0 "My Pad" gives
// three words, the last without its quotes.
std::vector<std::string> script_words(const std::string& line, int lineno) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        // Blanks at the end of the line must not add an empty word, since expect_count counts
        // words exactly.
        if (i >= line.size()) break;
        std::string tok;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // A backslash makes the next character literal, whichever it is, so \" does not
                // close the text and \n gives the letter n. This undoes the escaping of
                // quote_script_text.
                if (line[i] == '\\' && i + 1 < line.size()) {
                    tok += line[i + 1];
                    i += 2;
                    continue;
                }
                if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                tok += line[i++];
            }
            if (!closed) throw ScriptError(lineno, "a quoted text is not closed");
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                tok += line[i++];
        }
        out.push_back(tok);
    }
    return out;
}

namespace {

// Accepts the text only if all of it is one finite number: "12x" stops before the end and fails,
// and so do "inf" and "nan", which from_chars itself would take. from_chars ignores the locale, so
// the decimal sign is a point everywhere.
bool to_number(const std::string& s, double& v) {
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = s.data() + s.size();
    // from_chars does not take a leading plus, so it is skipped here; a lone "+" then leaves
    // nothing to read and fails.
    if (*b == '+') ++b;
    auto r = std::from_chars(b, e, v);
    return r.ec == std::errc() && r.ptr == e && std::isfinite(v);
}

double number_arg(const std::vector<std::string>& t, std::size_t i, int lineno, const char* what) {
    double v = 0;
    if (i >= t.size() || !to_number(t[i], v))
        throw ScriptError(lineno, std::string("expected ") + what);
    return v;
}

// Reads a whole number from lo to hi, both included. It goes through double, so "1e3" is accepted
// as 1000 while "1.5" is refused.
long whole_arg(const std::vector<std::string>& t, std::size_t i, int lineno, const char* what,
               long lo, long hi) {
    double v = number_arg(t, i, lineno, what);
    // The range test has to come before the cast, because converting a double that does not fit in
    // a long is undefined.
    if (v != std::floor(v) || v < static_cast<double>(lo) || v > static_cast<double>(hi))
        throw ScriptError(lineno, std::string(what) + " out of range");
    return static_cast<long>(v);
}

void expect_count(const std::vector<std::string>& t, std::size_t n, int lineno) {
    if (t.size() != n) throw ScriptError(lineno, "wrong number of arguments");
}

bool is_01(const std::string& s) {
    return s == "0" || s == "1";
}

}  // namespace

// Gives the number of a pad control from its role name or from a plain index 0 to 4095, and -1 for
// anything else. Names are tried first. pad_control_name is the reverse, so a new role needs an
// entry in both tables.
int pad_control(const std::string& s) {
    static const std::map<std::string, int> roles = {
        {"button_a", pad_face1},
        {"button_b", pad_face2},
        {"button_x", pad_face3},
        {"button_y", pad_face4},
        {"dpad_up", pad_padu},
        {"dpad_down", pad_padd},
        {"dpad_left", pad_padl},
        {"dpad_right", pad_padr},
        {"bumper_left", pad_shoulderl},
        {"trigger_left", pad_shoulderlb},
        {"bumper_right", pad_shoulderr},
        {"trigger_right", pad_shoulderrb},
        {"start", pad_start},
        {"select", pad_select},
        {"left_x", pad_axislh},
        {"left_y", pad_axislv},
        {"right_x", pad_axisrh},
        {"right_y", pad_axisrv},
        {"stick_left", pad_stickl},
        {"stick_right", pad_stickr},
    };
    auto it = roles.find(s);
    if (it != roles.end()) return it->second;
    double v = 0;
    if (to_number(s, v) && v >= 0 && v < 4096 && v == std::floor(v)) return static_cast<int>(v);
    return -1;
}

// Calls each with every line, without its newline, and the line's number counted from 1; returns
// the number of lines. A newline at the very end does not start another line, and empty text gives
// no call and 0. With whole_lines set, a last line without a newline is an error, which tells a
// file cut off in mid-line from a complete one.
int for_each_script_line(const std::string& text, bool whole_lines,
                         const std::function<void(const std::string&, int)>& each) {
    int lineno = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::size_t stop = end == std::string::npos ? text.size() : end;
        ++lineno;
        // Tested before the line is copied by substr, so an overlong line is never handed on.
        if (stop - start > kMaxScriptLine)
            throw ScriptError(
                lineno, "the line is longer than " + std::to_string(kMaxScriptLine >> 20) + " MiB");
        if (end == std::string::npos && whole_lines)
            throw ScriptError(lineno, "the line is cut off (the file ends inside it): " +
                                          script_excerpt(text.substr(start, stop - start)));
        each(text.substr(start, stop - start), lineno);
        // After a last line without a newline this lands one past text.size(), which ends the loop
        // as well.
        start = stop + 1;
    }
    return lineno;
}

// Events come out in the order of their lines, not sorted by frame. Blank lines and lines whose
// first word begins with # give no event but still count, so the numbers in errors match the file.
std::vector<ScriptEvent> parse_script(const std::string& text) {
    std::vector<ScriptEvent> events;
    for_each_script_line(text, false, [&](const std::string& line, int lineno) {
        std::vector<std::string> t = script_words(line, lineno);
        if (t.empty() || t[0][0] == '#') return;
        events.push_back(parse_script_words(t, lineno));
    });
    return events;
}

// Builds one event from the words of a line: the frame, the verb, then what that verb takes. Word
// counts are exact, so an extra word is an error and not ignored. The frame is read first, and
// through whole_arg an empty word list ends in a ScriptError too.
ScriptEvent parse_script_words(const std::vector<std::string>& t, int lineno) {
    ScriptEvent ev;
    ev.line = lineno;
    ev.frame = whole_arg(t, 0, lineno, "a frame number", 0, 100000000);
    if (t.size() < 2) throw ScriptError(lineno, "expected a verb after the frame");
    ev.verb = t[1];
    const std::string& v = ev.verb;
    // Fetches the action word with a bounds check. Verbs whose word count depends on the action
    // call this before expect_count.
    auto action = [&](std::size_t i) -> const std::string& {
        if (i >= t.size())
            throw ScriptError(lineno, "expected an action after " + script_excerpt(v));
        return t[i];
    };
    if (v == "key") {
        expect_count(t, 4, lineno);
        ev.action = action(2);
        if (ev.action != "down" && ev.action != "up")
            throw ScriptError(lineno, "key takes down or up");
        if (!find_named_key(t[3])) throw ScriptError(lineno, "unknown key " + script_excerpt(t[3]));
        ev.args = {t[3]};
    } else if (v == "mouse") {
        ev.action = action(2);
        if (ev.action == "move") {
            expect_count(t, 5, lineno);
            ev.numbers = {number_arg(t, 3, lineno, "x"), number_arg(t, 4, lineno, "y")};
        } else if (ev.action == "down" || ev.action == "up") {
            expect_count(t, 3, lineno);
        } else {
            throw ScriptError(lineno, "mouse takes move, down or up");
        }
    } else if (v == "touch") {
        // The finger comes before the action here, and both are read before the exact count is
        // known, so four words have to be there first.
        if (t.size() < 4) throw ScriptError(lineno, "touch takes a finger and an action");
        double f = static_cast<double>(whole_arg(t, 2, lineno, "a finger 0 to 2", 0, 2));
        ev.action = t[3];
        if (ev.action == "down" || ev.action == "move") {
            expect_count(t, 6, lineno);
            ev.numbers = {f, number_arg(t, 4, lineno, "x"), number_arg(t, 5, lineno, "y")};
        } else if (ev.action == "up") {
            expect_count(t, 4, lineno);
            ev.numbers = {f};
        } else {
            throw ScriptError(lineno, "touch takes down, move or up");
        }
    } else if (v == "pad") {
        ev.action = action(2);
        if (ev.action == "connect") {
            expect_count(t, 7, lineno);
            // The words run slot, name, buttons, axes, but the name goes to args, so numbers holds
            // slot, button count and axis count at 0, 1 and 2.
            ev.numbers = {static_cast<double>(whole_arg(t, 3, lineno, "a slot", 0, 39)),
                          static_cast<double>(whole_arg(t, 5, lineno, "a button count", 0, 4096)),
                          static_cast<double>(whole_arg(t, 6, lineno, "an axis count", 0, 4096))};
            ev.args = {t[4]};
        } else if (ev.action == "slots") {
            expect_count(t, 4, lineno);
            ev.numbers = {static_cast<double>(whole_arg(t, 3, lineno, "a slot count", 0, 40))};
        } else if (ev.action == "disconnect") {
            expect_count(t, 4, lineno);
            ev.numbers = {static_cast<double>(whole_arg(t, 3, lineno, "a slot", 0, 39))};
        } else if (ev.action == "button" || ev.action == "axis") {
            expect_count(t, 6, lineno);
            double slot = static_cast<double>(whole_arg(t, 3, lineno, "a slot", 0, 39));
            int control = pad_control(t[4]);
            if (control < 0)
                throw ScriptError(lineno, "unknown role or index " + script_excerpt(t[4]));
            double value = 0;
            // A button may be pressed part of the way: "5 pad button 0 trigger_left 0.5" stores
            // 0.5, while down and up stand for 1 and 0. An axis takes only a number, so down fails
            // there in number_arg.
            if (ev.action == "button" && t[5] == "down")
                value = 1;
            else if (ev.action == "button" && t[5] == "up")
                value = 0;
            else
                value = number_arg(t, 5, lineno, "down, up or a value");
            if (ev.action == "axis" && (value < -1 || value > 1))
                throw ScriptError(lineno, "an axis value lies in -1..1");
            if (ev.action == "button" && (value < 0 || value > 1))
                throw ScriptError(lineno, "a button value lies in 0..1");
            ev.numbers = {slot, static_cast<double>(control), value};
        } else {
            throw ScriptError(lineno, "pad takes connect, disconnect, button, axis or slots");
        }
    } else if (v == "window") {
        expect_count(t, 4, lineno);
        ev.numbers = {static_cast<double>(whole_arg(t, 2, lineno, "a width", 1, 16384)),
                      static_cast<double>(whole_arg(t, 3, lineno, "a height", 1, 16384))};
    } else if (v == "dpi") {
        expect_count(t, 3, lineno);
        double d = number_arg(t, 2, lineno, "dots per inch");
        if (!(d > 0) || d > 10000) throw ScriptError(lineno, "dots per inch lie in 1..10000");
        ev.numbers = {d};
    } else if (v == "fullscreen") {
        expect_count(t, 3, lineno);
        if (!is_01(t[2])) throw ScriptError(lineno, "fullscreen takes 0 or 1");
        ev.numbers = {t[2] == "1" ? 1.0 : 0.0};
    } else if (v == "suspend") {
        expect_count(t, 2, lineno);
    } else if (v == "host") {
        ev.action = action(2);
        const std::string& a = ev.action;
        if (a == "keyboard" || a == "touchscreen" || a == "saf" || a == "mouse_moved" ||
            a == "legacy_pads") {
            expect_count(t, 4, lineno);
            if (!is_01(t[3])) throw ScriptError(lineno, "host " + a + " takes 0 or 1");
            ev.numbers = {t[3] == "1" ? 1.0 : 0.0};
        } else if (a == "touch_or_mouse") {
            expect_count(t, 4, lineno);
            ev.numbers = {static_cast<double>(whole_arg(t, 3, lineno, "a number", -1000, 1000))};
        } else if (a == "mapped" || a == "imported") {
            expect_count(t, 4, lineno);
            ev.args = {t[3]};
        } else if (a == "answer") {
            expect_count(t, 4, lineno);
            if (t[3] != "yes" && t[3] != "no")
                throw ScriptError(lineno, "host answer takes yes or no");
            ev.numbers = {t[3] == "yes" ? 1.0 : 0.0};
        } else {
            throw ScriptError(lineno, "unknown host setting " + script_excerpt(a));
        }
    } else if (v == "shot" || v == "room") {
        expect_count(t, 3, lineno);
        ev.args = {t[2]};
    } else {
        throw ScriptError(lineno, "unknown verb " + script_excerpt(v));
    }
    return ev;
}

// Without a precision, to_chars writes the shortest digits that read back as exactly the same
// double, so 0.1 stays "0.1" and a value survives being written and parsed again. Such a text is
// well under 40 characters.
std::string script_number(double v) {
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Wraps text so that script_words reads it back as one word, even when it is empty or holds
// blanks. A name like a"b becomes "a\"b". Line breaks turn into blanks and are not restored on
// reading.
std::string quote_script_text(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n' || c == '\r') c = ' ';  // a line holds one event
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string pad_control_name(int control) {
    // Indexed by the distance from pad_face1, so the order must follow the values of the pad
    // constants, not the order of the table in pad_control.
    static const char* names[] = {"button_a",    "button_b",     "button_x",     "button_y",
                                  "bumper_left", "bumper_right", "trigger_left", "trigger_right",
                                  "select",      "start",        "stick_left",   "stick_right",
                                  "dpad_up",     "dpad_down",    "dpad_left",    "dpad_right",
                                  "left_x",      "left_y",       "right_x",      "right_y"};
    if (is_standard_control(control)) return names[control - pad_face1];
    // Other controls are written as their plain index, which pad_control reads back when it is
    // below 4096.
    return std::to_string(control);
}

// Writes an event as one line without a newline, in the word order parse_script_words expects. It
// does not check the event's values, but at() throws std::out_of_range when an argument the verb
// needs is absent. A verb with no branch, such as suspend, gets only its frame and name.
std::string format_event(const ScriptEvent& ev) {
    std::string s = std::to_string(ev.frame) + " " + ev.verb;
    auto add = [&s](const std::string& w) { s += " " + w; };
    auto num = [&](std::size_t i) { add(script_number(ev.numbers.at(i))); };
    auto whole = [&](std::size_t i) { add(std::to_string(static_cast<long>(ev.numbers.at(i)))); };
    const std::string& v = ev.verb;
    const std::string& a = ev.action;
    if (v == "key") {
        add(a);
        add(ev.args.at(0));
    } else if (v == "mouse") {
        add(a);
        if (a == "move") num(0), num(1);
    } else if (v == "touch") {
        whole(0);
        add(a);
        if (a != "up") num(1), num(2);
    } else if (v == "pad") {
        add(a);
        // The slot follows the action for all pad actions; for slots the same position holds the
        // slot count, and like disconnect it needs nothing more.
        whole(0);
        if (a == "connect") {
            add(quote_script_text(ev.args.at(0)));
            whole(1), whole(2);
        } else if (a == "button" || a == "axis") {
            add(pad_control_name(static_cast<int>(ev.numbers.at(1))));
            double value = ev.numbers.at(2);
            // Exactly 1 and 0 become down and up, which parse back to the same values; anything
            // between, such as 0.5, is written as a number.
            if (a == "button" && value == 1)
                add("down");
            else if (a == "button" && value == 0)
                add("up");
            else
                num(2);
        }
    } else if (v == "window") {
        whole(0), whole(1);
    } else if (v == "dpi") {
        num(0);
    } else if (v == "fullscreen") {
        whole(0);
    } else if (v == "host") {
        add(a);
        if (a == "mapped" || a == "imported")
            add(quote_script_text(ev.args.at(0)));
        else if (a == "answer")
            add(ev.numbers.at(0) > 0.5 ? "yes" : "no");
        else
            whole(0);
    } else if (v == "shot" || v == "room") {
        add(ev.args.at(0));
    }
    return s;
}

}  // namespace qm
