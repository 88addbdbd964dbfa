// The headless machine: a window that is only a size, a host that plays any operating system
// with scripted answers for every host service. Its gamepads are FramePads, which scripts
// plug in and press (platform/frame_pads.hpp).
#pragma once

#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "engine/host.hpp"
#include "engine/input.hpp"
#include "platform/frame_pads.hpp"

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
    bool touchscreen = false;  // Android's and the store platforms' touch-screen answer
    bool legacy_pads = false;  // macOS legacy gamepad layer
    bool keyboard = false;     // Android hardware keyboard
    bool mouse_moved = false;  // Android: a mouse pointer has moved
    int touch_or_mouse = 0;    // Android: 2 = the latest press counts as a mouse press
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
    bool android_gamepad_is_mapped(const std::string& d) override {
        return mapped_pads.count(d) > 0;
    }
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

}  // namespace qm
