// The game's window in a browser: SDL's canvas, which the page stretches over the whole
// browser window (SDL follows its size in device pixels), with fullscreen through the
// browser's fullscreen API and the device pixel ratio as the display's density.
#pragma once

#include "platform/sdl/sdl_window.hpp"

namespace qm {

class WebWindow final : public SdlWindow {
  public:
    WebWindow();
    ~WebWindow() override;

    // Drawn on the CPU: the frame goes into one ARGB surface of the canvas's size, which the
    // page copies into the canvas (no second copy of it in SDL's surface for the window).
    SDL_Surface* frame_surface() override;
    void present() override;

    // The device pixels of a CSS pixel (the device pixel ratio) over its size in inches.
    double dpi() const override;
    // The page in the browser's fullscreen; F11, Alt+Enter and the settings button ask for it.
    // The browser grants it only within a short time of a click or key: a request it refuses
    // is made again at the next one.
    bool fullscreen() const override;
    void set_fullscreen(bool on) override;
    // The browser window's size is the player's.
    void set_min_size(int, int) override {}

  private:
    SDL_Surface* frame_ = nullptr;
};

}  // namespace qm
