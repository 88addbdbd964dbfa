// The desktop window: an SDL window with its renderer, the event pump that feeds the game's
// input, the fullscreen keys (F11, Alt+Enter) and the suspend report.
#pragma once

#include <array>
#include <functional>
#include <string>

#include <SDL.h>

#include "engine/host.hpp"

namespace qm {

class Engine;

class SdlWindow : public Window {
public:
    // Opens a resizable high-DPI window; throws std::runtime_error when SDL cannot.
    SdlWindow(const std::string& title, int w, int h);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* sdl_window() const { return window_; }
    SDL_Renderer* sdl_renderer() const { return renderer_; }
    void set_icon(const std::string& png_path);

    int width() const override;
    int height() const override;
    double dpi() const override;
    bool fullscreen() const override;
    void set_fullscreen(bool on) override;
    void set_min_size(int w, int h) override;
    void show_system_cursor(bool show) override;
    bool take_suspend_report() override;

    // Reads every pending event into the engine's input; false once the window was closed.
    // Every event also goes to `forward` (the gamepad layer).
    bool pump(Engine& engine, const std::function<void(const SDL_Event&)>& forward);

    // The desktop virtual-key code of an SDL key, or -1.
    static int key_code(SDL_Keycode key);

private:
    void pointer_to_overlay(Engine& e, double wx, double wy, double& ox, double& oy) const;
    int finger_slot(SDL_FingerID id, bool claim);
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool suspended_ = false;
    bool swallow_return_up_ = false;
    std::array<SDL_FingerID, 3> fingers_{};
    std::array<bool, 3> finger_used_{};
};

}  // namespace qm
