#include "platform/web/web_window.hpp"

#include <emscripten.h>

namespace qm {

WebWindow::WebWindow() : SdlWindow("Quillmoor", 1366, 768) {
    // Keys are the game's, not text for the page: every key's default action (scrolling,
    // quick find) stays off.
    SDL_StopTextInput();
}

double WebWindow::dpi() const {
    // A CSS pixel is 1/96 inch on a desktop screen; phones and tablets make it one of their
    // density-independent pixels, 1/160 inch, so that a phone measures as the phone it is.
    return EM_ASM_DOUBLE({
        return (window.devicePixelRatio || 1) * (Module.quillmoor.mobile() ? 160 : 96);
    });
}

bool WebWindow::fullscreen() const {
    return EM_ASM_INT({ return Module.quillmoor.isFullscreen() ? 1 : 0; }) != 0;
}

void WebWindow::set_fullscreen(bool on) {
    EM_ASM({ Module.quillmoor.setFullscreen($0 != 0); }, on ? 1 : 0);
}

}  // namespace qm
