// The headless machine: a window that is only a size, a host that plays any operating system
// with scripted answers for every host service, and gamepads that scripts plug in and press.
#pragma once

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/host.hpp"
#include "engine/input.hpp"

namespace qm {

class HeadlessWindow final : public Window {
public:
    int w = 1366, h = 768;
    double display_dpi = 96;
    bool is_fullscreen = false;
    int min_w = 0, min_h = 0;
    bool cursor_shown = true;
    bool suspend_pending = false;

    int width() const override { return w; }
    int height() const override { return h; }
    double dpi() const override { return display_dpi; }
    bool fullscreen() const override { return is_fullscreen; }
    void set_fullscreen(bool on) override { is_fullscreen = on; }
    void set_min_size(int mw, int mh) override {
        min_w = mw;
        min_h = mh;
    }
    void show_system_cursor(bool show) override { cursor_shown = show; }
    bool take_suspend_report() override {
        bool s = suspend_pending;
        suspend_pending = false;
        return s;
    }
    // A resize the way a window system does it: never below the minimum size.
    void resize(int nw, int nh) {
        w = std::max(nw, min_w);
        h = std::max(nh, min_h);
    }
};

// One call the game made to the host: its name and its arguments as text, in order.
struct HostCall {
    std::string name;
    std::vector<std::string> args;
    std::string line() const;  // "name arg arg ..."
};

class HeadlessHost final : public Host {
public:
    // The system played and the scripted answers.
    Os system = Os::linux;
    double version = 0;
    bool touchscreen = false;        // Android's and the store platforms' touch-screen answer
    bool legacy_pads = false;        // macOS legacy gamepad layer
    bool keyboard = false;           // Android hardware keyboard
    bool mouse_moved = false;        // Android: a mouse pointer has moved
    int touch_or_mouse = 0;          // Android: 2 = the latest press counts as a mouse press
    bool can_change_cursor = true;
    std::set<std::string> mapped_pads;  // Android: pads presented in the standard layout
    bool saf = false;
    std::string imported = "empty";  // what get_imported_string answers
    std::deque<bool> answers;        // yes/no answers to the next questions

    // What the game did: every call but the questions the game asks of the host.
    std::vector<HostCall> log;
    int cursor_shape = 0;
    int language = -2;
    int screen_on = 0;
    std::string exported_text, exported_name;
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    bool double_tap_right_click = true;

    Os os() const override { return system; }
    double os_version() const override { return version; }
    bool system_touchscreen() override { return touchscreen; }
    bool legacy_macos_gamepad_layer() override { return legacy_pads; }
    void set_double_tap_right_click(bool on) override;
    bool android_touch_screen() override { return touchscreen; }
    bool android_keyboard() override { return keyboard; }
    bool android_mouse_was_moved() override { return mouse_moved; }
    int android_touch_or_mouse() override { return touch_or_mouse; }
    bool android_can_change_cursor() override { return can_change_cursor; }
    void android_set_cursor(int shape) override;
    bool android_gamepad_is_mapped(const std::string& d) override { return mapped_pads.count(d) > 0; }
    void android_set_language(int is_spanish) override;
    void android_set_keep_screen_on(int on) override;
    bool should_have_SAF() override { return saf; }
    void export_file(const std::string& text, const std::string& name, int is_spanish) override;
    void import_file(const std::string& name, int is_spanish) override;
    std::string get_imported_string() override { return imported; }
    void show_message(const std::string& text) override;
    void host_message(const std::string& text, int is_spanish) override;
    int ask_question(const std::string& text) override;
    std::optional<DialogAnswer> take_dialog_answer() override;
    void add_settings_charm(const std::string& label, const std::string& url) override;
    void share_screenshot(const std::string& title, const std::string& description) override;
    void share_url(const std::string& url, const std::string& title,
                   const std::string& description) override;

private:
    void record(const char* name, std::vector<std::string> args);
    int next_question_ = 1;
    std::deque<DialogAnswer> pending_;
};

// Pads that a script plugs in and presses. Standard controls are stored by their
// identifiers, raw ones by index.
class HeadlessPads final : public GamepadLayer {
public:
    struct Pad {
        bool connected = false;
        std::string description;
        int buttons = 0, axes = 0;
        std::map<int, double> button_values;  // control -> 0..1
        std::map<int, double> axis_values;    // control -> -1..1
        // A pad SDL knows presents the standard layout; raw reads follow it for the first
        // buttons/axes.
    };
    bool support = true;
    int reported_slots = 4;
    std::vector<Pad> pads = std::vector<Pad>(8);

    void connect(int slot, const std::string& description, int buttons, int axes);
    void disconnect(int slot);
    void set_button(int slot, int control, double value);
    void set_axis(int slot, int control, double value);

    bool supported() const override { return support; }
    int slot_count() const override { return support ? reported_slots : 0; }
    bool connected(int slot) const override;
    std::string description(int slot) const override;
    int button_count(int slot) const override;
    int axis_count(int slot) const override;
    double button_value(int slot, int control) const override;
    double axis_value(int slot, int control) const override;

private:
    const Pad* pad(int slot) const;
};

}  // namespace qm
