// The host seen by the game in a browser. A desktop browser plays as Linux; a phone's or
// tablet's browser plays as Android with a touch screen, without the Android host's services:
// no storage access framework, no keep-screen-on, the host's own texts left alone.
#pragma once

#include "platform/sdl/sdl_host.hpp"

namespace qm {

class WebHost final : public DesktopHost {
  public:
    // Asks the browser what kind of device it runs on.
    WebHost();
    bool android_touch_screen() override { return touch_; }
    // A keyboard counts once a key of one has been pressed.
    bool android_keyboard() override;

  private:
    static Os browser_os();
    bool touch_ = false;
};

}  // namespace qm
