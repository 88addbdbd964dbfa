#include "platform/web/web_window.hpp"

#include <emscripten.h>

namespace qm {

WebWindow::WebWindow() : SdlWindow("Quillmoor", 1366, 768) {
    // Keys are the game's, not text for the page: every key's default action (scrolling,
    // quick find) stays off.
    SDL_StopTextInput();
}

WebWindow::~WebWindow() {
    if (frame_) SDL_FreeSurface(frame_);
}

SDL_Surface* WebWindow::frame_surface() {
    if (sdl_renderer()) return nullptr;
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl_window(), &w, &h);  // the canvas's pixels
    if (w <= 0 || h <= 0) return nullptr;
    if (!frame_ || frame_->w != w || frame_->h != h) {
        if (frame_) SDL_FreeSurface(frame_);
        frame_ = nullptr;  // (a failed allocation leaves none rather than a stale one)
        frame_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    }
    return frame_;
}

void WebWindow::present() {
    if (sdl_renderer()) {
        SdlWindow::present();
        return;
    }
    if (!frame_) return;
    EM_ASM({ Module.quillmoor.present($0, $1, $2, $3); }, frame_->pixels, frame_->w, frame_->h,
           frame_->pitch);
}

double WebWindow::dpi() const {
    // A CSS pixel is 1/96 inch on a desktop screen; phones and tablets make it one of their
    // density-independent pixels, 1/160 inch, so that a phone measures as the phone it is.
    return EM_ASM_DOUBLE(
        { return (window.devicePixelRatio || 1) * (Module.quillmoor.mobile() ? 160 : 96); });
}

bool WebWindow::fullscreen() const {
    return EM_ASM_INT({ return Module.quillmoor.isFullscreen() ? 1 : 0; }) != 0;
}

void WebWindow::set_fullscreen(bool on) {
    EM_ASM({ Module.quillmoor.setFullscreen($0 != 0); }, on ? 1 : 0);
}

}  // namespace qm
