// What the game asks of the machine around it: the window, the operating system and the
// host services some systems supply.
#pragma once

#include <optional>
#include <string>

namespace qm {

// The operating systems the game tells apart.
enum class Os { windows, macos, linux, ios, android, winphone, tizen, win8native, uwp, other };

const char* os_name(Os os);
std::optional<Os> os_from_name(const std::string& name);

class Window {
  public:
    virtual ~Window() = default;
    // Size of the window's drawable area in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Horizontal dots per inch of the display the window is on.
    virtual double dpi() const = 0;
    virtual bool fullscreen() const = 0;
    virtual void set_fullscreen(bool on) = 0;
    virtual void set_min_size(int w, int h) = 0;
    virtual void show_system_cursor(bool show) = 0;
    // Reported once after the system has suspended the game (window minimised or unfocused on
    // the desktop, sent to the background on a phone); reading clears it. The engine reads it
    // as each frame begins (Engine::suspend_reported).
    virtual bool take_suspend_report() = 0;
};

struct DialogAnswer {
    int id = -1;
    bool yes = false;
};

class Host {
  public:
    virtual ~Host() = default;
    virtual Os os() const = 0;
    // The system's numeric version code (macOS: major << 24 | minor << 12 | patch).
    virtual double os_version() const = 0;
    // The store platforms' own touch-screen query (Windows 8 native, UWP).
    virtual bool system_touchscreen() = 0;
    // The macOS gamepad layer that reports raw button and axis numbers.
    virtual bool legacy_macos_gamepad_layer() = 0;
    virtual void set_double_tap_right_click(bool on) = 0;

    // Android host extension.
    virtual bool android_touch_screen() = 0;
    virtual bool android_keyboard() = 0;
    virtual bool android_mouse_was_moved() = 0;
    virtual int android_touch_or_mouse() = 0;
    virtual bool android_can_change_cursor() = 0;
    virtual void android_set_cursor(int shape) = 0;
    virtual bool android_gamepad_is_mapped(const std::string& description) = 0;
    virtual void android_set_language(int is_spanish) = 0;
    virtual void android_set_keep_screen_on(int on) = 0;
    virtual bool should_have_SAF() = 0;
    virtual void export_file(const std::string& text, const std::string& name, int is_spanish) = 0;
    virtual void import_file(const std::string& name, int is_spanish) = 0;
    virtual std::string get_imported_string() = 0;

    // Asynchronous message box (no answer awaited) and yes/no question.
    virtual void show_message(const std::string& text) = 0;
    virtual void host_message(const std::string& text, int is_spanish) = 0;
    virtual int ask_question(const std::string& text) = 0;
    virtual std::optional<DialogAnswer> take_dialog_answer() = 0;

    // Windows store platform charms and share entries.
    virtual void add_settings_charm(const std::string& label, const std::string& url) = 0;
    virtual void share_screenshot(const std::string& title, const std::string& description) = 0;
    virtual void share_url(const std::string& url, const std::string& title,
                           const std::string& description) = 0;
};

}  // namespace qm
