#include "platform/web/web_window.hpp"

#include <emscripten.h>

namespace qm {

WebWindow::WebWindow() : SdlWindow("Quillmoor", 1366, 768) {
    // Keys are the game's, not text for the page: every key's default action (scrolling,
    // quick find) stays off.
    SDL_StopTextInput();
}

double WebWindow::dpi() const {
    return 96 * EM_ASM_DOUBLE({ return window.devicePixelRatio || 1; });
}

bool WebWindow::fullscreen() const {
    return EM_ASM_INT({ return Module.quillmoor.isFullscreen() ? 1 : 0; }) != 0;
}

void WebWindow::set_fullscreen(bool on) {
    EM_ASM({ Module.quillmoor.setFullscreen($0 != 0); }, on ? 1 : 0);
}

}  // namespace qm
