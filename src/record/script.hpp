// The runner's input scripts: one event a line, "FRAME VERB ARGS", applied before that
// frame's begin step. Blank lines and lines starting with '#' are skipped.
//
//   key down|up NAME            letters, digits, Left, Right, Up, Down, Space, Enter, Escape,
//                               Backspace, Pause, Numpad0..9, NumpadEnter, Menu, Back, F1..F12
//   mouse move X Y | mouse down | mouse up          pointer 0, overlay pixels
//   touch F down X Y | touch F move X Y | touch F up   fingers 0 to 2
//   pad connect SLOT "DESCRIPTION" BUTTONS AXES | pad disconnect SLOT
//   pad button SLOT ROLE_OR_INDEX down|up|VALUE | pad axis SLOT ROLE_OR_INDEX VALUE
//                               a button given by its role is pressed as a real pad does: under
//                               its standard identifier and as the raw button behind it
//   pad slots N                 the slot count the gamepad layer reports
//   window W H | dpi N | fullscreen 0|1 | suspend
//   host keyboard|touchscreen|saf|mouse_moved|legacy_pads 0|1 | host touch_or_mouse N
//   host mapped "DESCRIPTION" | host imported "TEXT" | host answer yes|no
//   shot FILE.png               a screenshot of this frame
//   room NAME                   go to a room at the end of this frame
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qm {

struct ScriptEvent {
    long frame = 0;
    int line = 0;
    std::string verb;  // key, mouse, touch, pad, window, dpi, fullscreen, suspend, host, shot, room
    std::string action;             // down, up, move, connect, ...
    std::vector<std::string> args;  // the rest, quotes removed
    std::vector<double> numbers;    // numeric arguments in order
};

class ScriptError : public std::runtime_error {
  public:
    ScriptError(int line, const std::string& message)
        : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line) {}
    int line() const { return line_; }

  private:
    int line_;
};

// The longest line a script or a recording may have (a recording's check line lists a few
// numbers per instance; its save lines hold the save files).
inline constexpr std::size_t kMaxScriptLine = 8u << 20;
// The biggest script or recording file read.
inline constexpr std::size_t kMaxScriptFile = 64u << 20;

// Calls each(line, number) for every line of text; a text ending in a line break has no empty
// line after it. Throws ScriptError for a line longer than kMaxScriptLine and, with
// whole_lines, for a last line that lacks its line break (the file was cut inside it).
// Returns the number of the last line (0 for an empty text).
int for_each_script_line(const std::string& text, bool whole_lines,
                         const std::function<void(const std::string&, int)>& each);
// Parses a whole script; throws ScriptError naming the first line that does not parse.
std::vector<ScriptEvent> parse_script(const std::string& text);
// Splits one line into words: spaces separate them, "..." quotes one (\\ escapes).
std::vector<std::string> script_words(const std::string& line, int lineno);
// One event from the words of a line; throws ScriptError naming the line.
ScriptEvent parse_script_words(const std::vector<std::string>& words, int lineno);
// The script line of an event, without a line break: parse_script reads it back to the same
// event (numbers are written in their shortest exact form).
std::string format_event(const ScriptEvent& ev);
// A number in its shortest exact form.
std::string script_number(double v);
// A short quoted excerpt of a text for a message: its first 40 characters, control characters
// as \xNN, and the length when it is longer.
std::string script_excerpt(const std::string& text);
// A text quoted the way script_words reads it back.
std::string quote_script_text(const std::string& text);
// The role name of a standard control, or the index of a raw one.
std::string pad_control_name(int control);
// The control behind a role name (button_a .. right_y) or a raw index; -1 when neither.
int pad_control(const std::string& role_or_index);

}  // namespace qm
