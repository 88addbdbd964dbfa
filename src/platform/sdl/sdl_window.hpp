// The desktop window: an SDL window with its renderer (or, drawn on the CPU, its surface), the
// event pump that feeds the game's
// input, the fullscreen keys (F11, Alt+Enter) and the suspend report.
//
// The game sees the window as the last pump left it: its size, dots per inch and fullscreen
// state change only between frames, where the input changes, so a frame never sees the
// window system in the middle of a resize, and a recording holds every change.
#pragma once

#include <SDL.h>

#include <array>
#include <functional>
#include <string>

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
    // The GPU's renderer; null when the window is drawn on the CPU.
    SDL_Renderer* sdl_renderer() const { return renderer_; }
    // Drawn on the CPU: the 32-bit ARGB surface this frame goes into (null with a renderer).
    virtual SDL_Surface* frame_surface();
    // Puts the frame drawn on the screen.
    virtual void present();
    // Minimised or hidden: nothing drawn can be seen.
    bool unseen() const;
    void set_icon(const std::string& png_path);

    int width() const override;
    int height() const override;
    double dpi() const override;
    bool fullscreen() const override;
    void set_fullscreen(bool on) override;
    void set_min_size(int w, int h) override;
    void show_system_cursor(bool show) override;
    bool take_suspend_report() override;
    // A suspend report that the game has not read yet.
    bool suspend_pending() const { return suspended_; }

    // Reads every pending event into the engine's input; false once the window was closed.
    // Every event also goes to `forward` (the gamepad layer).
    bool pump(Engine& engine, const std::function<void(const SDL_Event&)>& forward);

    // The desktop virtual-key code of an SDL key, or -1.
    static int key_code(SDL_Keycode key);

  private:
    void pointer_to_overlay(Engine& e, double wx, double wy, double& ox, double& oy) const;
    int finger_slot(SDL_FingerID id, bool claim);
    // Takes the size the window really has, in pixels. SDL's own idea of it can be wrong: a
    // window manager that refuses fullscreen (or takes its time) leaves the window as it was
    // while SDL counts it at the screen's size, so the frame would be drawn too large and
    // cropped. Once the window has kept a size other than SDL's for a moment, SDL is told the
    // real one (out of fullscreen, if the switch was refused).
    void read_size();
    void output_size(int& w, int& h) const;  // what is drawn into, in pixels
    // The window's client area in pixels as the window system has it; false when only SDL
    // can tell.
    bool system_size(int& w, int& h) const;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* own_surface_ = nullptr;  // drawn on the CPU into a window of another pixel layout
    bool suspended_ = false;
    int w_ = 0, h_ = 0, min_w_ = 0, min_h_ = 0;
    double dpi_ = 96;
    bool fullscreen_ = false;
    Uint64 mismatch_since_ = 0;  // ticks since SDL's size and the real one differ (0: they agree)
    bool swallow_return_up_ = false;
    std::array<SDL_FingerID, 3> fingers_{};
    std::array<bool, 3> finger_used_{};
};

}  // namespace qm
