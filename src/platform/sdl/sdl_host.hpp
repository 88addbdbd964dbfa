// The host services of a desktop system. The Android and store-platform services are never
// called on the desktop; they answer as a device without them would.
#pragma once

#include <string>

#include "engine/host.hpp"

namespace qm {

class DesktopHost : public Host {
  public:
    explicit DesktopHost(Os os) : os_(os) {}
    Os os() const override { return os_; }
    // On macOS a version later than 10.6.8 (every system SDL2 runs on).
    double os_version() const override { return os_ == Os::macos ? (10 << 24) + (15 << 12) : 0; }
    bool system_touchscreen() override { return false; }
    bool legacy_macos_gamepad_layer() override { return false; }
    void set_double_tap_right_click(bool) override {}
    bool android_touch_screen() override { return false; }
    bool android_keyboard() override { return true; }
    bool android_mouse_was_moved() override { return false; }
    int android_touch_or_mouse() override { return 0; }
    bool android_can_change_cursor() override { return false; }
    void android_set_cursor(int) override {}
    bool android_gamepad_is_mapped(const std::string&) override { return true; }
    void android_set_language(int) override {}
    void android_set_keep_screen_on(int) override {}
    bool should_have_SAF() override { return false; }
    void export_file(const std::string&, const std::string&, int) override {}
    void import_file(const std::string&, int) override {}
    std::string get_imported_string() override { return "noSAF"; }
    void show_message(const std::string& text) override;
    void host_message(const std::string&, int) override {}
    int ask_question(const std::string&) override { return -1; }
    std::optional<DialogAnswer> take_dialog_answer() override { return std::nullopt; }
    void add_settings_charm(const std::string&, const std::string&) override {}
    void share_screenshot(const std::string&, const std::string&) override {}
    void share_url(const std::string&, const std::string&, const std::string&) override {}

  private:
    Os os_;
};

// The system this program was built for.
Os build_os();

// The folder of the running program, ending in its separator; empty when the system cannot say.
std::string program_folder();

}  // namespace qm
