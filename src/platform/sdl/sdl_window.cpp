/*
 * Opens the SDL window and turns its events into the game's input. pump drains SDL's queue, passes
 * keys, the mouse and up to three fingers to the engine's Input, and ends by reading the window's
 * size again. The size, dpi and fullscreen state are kept in members, so the getters answer from
 * the last reading and not from SDL. A frame goes out through the renderer when there is one;
 * otherwise it is drawn into the surface from frame_surface and put on the screen by present.
 */
#include "platform/sdl/sdl_window.hpp"

#include <SDL_syswm.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/engine.hpp"
#include "platform/image/png_file.hpp"
#include "platform/sdl/renderer_choice.hpp"

namespace qm {

namespace {
// How long the window may keep a size other than the one SDL counts before the window
// manager is taken to have refused it: a window manager that grants fullscreen does it well
// within this.
constexpr Uint64 kSizeSettleMs = 500;
}  // namespace

SdlWindow::SdlWindow(const std::string& title, int w, int h) {
    // SDL would otherwise make mouse events out of touches and touches out of the mouse. pump
    // handles both kinds itself, so one press would reach the input twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    renderer_ = make_window_renderer(window_);
#ifndef __EMSCRIPTEN__  // (the page puts the frames drawn on the CPU on its canvas: WebWindow)
    // With no renderer the window must at least give a surface to draw into. Asking for it here
    // makes a window that cannot be drawn fail at the start and not at the first frame.
    if (!renderer_ && !SDL_GetWindowSurface(window_))
        throw std::runtime_error(std::string("cannot draw into the window: ") + SDL_GetError());
#endif
    fullscreen_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    read_size();
}

// On false, w and h are left as the caller set them; read_size counts on this and passes in SDL's
// own numbers as the default.
bool SdlWindow::system_size(int& w, int& h) const {
#if defined(QUILLMOOR_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL reads the version field to know which layout of the struct the caller was built with, so
    // it must be filled in before the call.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11) {
        XWindowAttributes a;
        if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a) && a.width > 0 &&
            a.height > 0) {
            w = a.width;  // X11 counts in pixels
            h = a.height;
            return true;
        }
    }
#endif
    (void)w;
    (void)h;
    return false;
}

// This is the size SDL believes in, which read_size compares with the window system's. With a
// renderer it is the renderer's output, otherwise the window's size.
void SdlWindow::output_size(int& w, int& h) const {
    w = h = 0;
    if (renderer_) {
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        return;
    }
#if SDL_VERSION_ATLEAST(2, 26, 0)
    SDL_GetWindowSizeInPixels(window_, &w, &h);
#else
    SDL_GetWindowSize(window_, &w, &h);
#endif
}

// Ask for the surface again each frame: a resize makes SDL replace the window's surface, and
// own_surface_ is replaced here when its size no longer fits. The caller must not free what it
// gets.
SDL_Surface* SdlWindow::frame_surface() {
    if (renderer_) return nullptr;
    SDL_Surface* s = SDL_GetWindowSurface(window_);  // made again after a resize
    if (!s) return nullptr;
    Uint32 f = s->format->format;
    // Both layouts keep red, green and blue in the same bits of a 32-bit pixel and differ only in
    // whether the top byte is alpha, so the blitter can write straight into the window's surface.
    if (f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888) {
        if (own_surface_) {
            SDL_FreeSurface(own_surface_);
            own_surface_ = nullptr;
        }
        return s;
    }
    // Another pixel layout: drawn into one of ours and converted on the way out.
    if (!own_surface_ || own_surface_->w != s->w || own_surface_->h != s->h) {
        if (own_surface_) SDL_FreeSurface(own_surface_);
        own_surface_ = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_ARGB8888);
    }
    return own_surface_;
}

void SdlWindow::present() {
    if (renderer_) {
        SDL_RenderPresent(renderer_);
        return;
    }
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s) return;
    // own_surface_ exists only while the window's layout differs from ours, since frame_surface
    // frees it otherwise. The blit converts the pixels to the window's layout.
    if (own_surface_) SDL_BlitSurface(own_surface_, nullptr, s, nullptr);
    SDL_UpdateWindowSurface(window_);
}

// w_ and h_ follow the real size at once, even while SDL still counts another one; only the
// correction of SDL waits for kSizeSettleMs. Any reading where the two agree starts the wait
// afresh.
void SdlWindow::read_size() {
    int sdl_w = 0, sdl_h = 0;
    output_size(sdl_w, sdl_h);
    int w = sdl_w, h = sdl_h;
    if (!system_size(w, h) || (w == sdl_w && h == sdl_h)) {
        mismatch_since_ = 0;
    } else {
        Uint64 now = SDL_GetTicks64();
        if (mismatch_since_ == 0) mismatch_since_ = now;
        if (now - mismatch_since_ >= kSizeSettleMs) {
            // The window system has kept its size: SDL takes it over, out of a fullscreen that
            // did not happen, so that the renderer draws into the window there is.
            if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0)
                SDL_SetWindowFullscreen(window_, 0);
            fullscreen_ = false;
            int pts_w = 0, pts_h = 0;
            SDL_GetWindowSize(window_, &pts_w, &pts_h);
            // SDL_SetWindowSize takes points while w and h are pixels. With an output of 1600
            // pixels on a window of 800 points the ratio is 2, so a real width of 1200 pixels is
            // set as 600 points.
            double ratio =
                pts_w > 0 && sdl_w > 0 ? static_cast<double>(sdl_w) / pts_w : 1;  // pixels a point
            SDL_SetWindowSize(window_, static_cast<int>(std::lround(w / ratio)),
                              static_cast<int>(std::lround(h / ratio)));
            // SDL gets a full new waiting time to take the size over before it is told again.
            mismatch_since_ = 0;
        }
    }
    // Never below the minimum size, as a window manager keeps it (one is not always there).
    w_ = std::max(w, min_w_);
    h_ = std::max(h, min_h_);
    float d = 0, hd = 0, vd = 0;
    int display = SDL_GetWindowDisplayIndex(window_);
    // SDL_GetDisplayDPI returns 0 on success. Without a display, or with a horizontal value that
    // is not positive, 96 is used, so dpi() is never zero.
    dpi_ = display >= 0 && SDL_GetDisplayDPI(display, &d, &hd, &vd) == 0 && hd > 0 ? hd : 96;
}

// The renderer goes before the window it draws into. The window's own surface belongs to SDL and
// is not freed here; only own_surface_ is ours.
SdlWindow::~SdlWindow() {
    if (own_surface_) SDL_FreeSurface(own_surface_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// A picture that cannot be loaded leaves the icon as it is, with no error raised. SDL keeps its
// own copy of the icon, so the surface can be freed right away.
void SdlWindow::set_icon(const std::string& png_path) {
    std::string error;
    if (SDL_Surface* s = load_png(png_path, error)) {
        SDL_SetWindowIcon(window_, s);
        SDL_FreeSurface(s);
    }
}

int SdlWindow::width() const {
    return w_;
}

int SdlWindow::height() const {
    return h_;
}

double SdlWindow::dpi() const {
    return dpi_;
}

bool SdlWindow::fullscreen() const {
    return fullscreen_;
}

void SdlWindow::set_fullscreen(bool on) {
    if (on == fullscreen_) return;
    // The wish is recorded before the window system has agreed to it. If the window then keeps
    // another size for too long, read_size sets this back to false. The width and height do not
    // change here but at the next read_size.
    fullscreen_ = on;
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    mismatch_since_ = 0;  // the window manager gets its moment to follow
}

void SdlWindow::set_min_size(int w, int h) {
    SDL_SetWindowMinimumSize(window_, w, h);
    // Kept here as well because read_size holds the reported size to this minimum itself. A new
    // minimum shows in width() and height() from the next reading.
    min_w_ = w;
    min_h_ = h;
}

void SdlWindow::show_system_cursor(bool show) {
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

bool SdlWindow::unseen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

// Reading the report clears it, so several suspends between two reads count as one.
bool SdlWindow::take_suspend_report() {
    bool s = suspended_;
    suspended_ = false;
    return s;
}

// Letters, digits and function keys run in sequence in both numberings, so an offset is enough:
// SDLK_c gives 65 + 2 = 67 and SDLK_F5 gives 112 + 4 = 116. Left and right modifiers share one
// code, as do the Enter keys, so the game cannot tell them apart.
int SdlWindow::key_code(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return 65 + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return 48 + (k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return 112 + (k - SDLK_F1);
    switch (k) {
        case SDLK_LEFT:
            return 37;
        case SDLK_UP:
            return 38;
        case SDLK_RIGHT:
            return 39;
        case SDLK_DOWN:
            return 40;
        case SDLK_SPACE:
            return 32;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER:
            return 13;
        case SDLK_ESCAPE:
            return 27;
        case SDLK_BACKSPACE:
            return 8;
        case SDLK_TAB:
            return 9;
        case SDLK_PAUSE:
            return 19;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return 16;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return 17;
        case SDLK_LALT:
        case SDLK_RALT:
            return 18;
        case SDLK_APPLICATION:
            return 93;
        case SDLK_KP_0:
            return 96;
        case SDLK_KP_1:
            return 97;
        case SDLK_KP_2:
            return 98;
        case SDLK_KP_3:
            return 99;
        case SDLK_KP_4:
            return 100;
        case SDLK_KP_5:
            return 101;
        case SDLK_KP_6:
            return 102;
        case SDLK_KP_7:
            return 103;
        case SDLK_KP_8:
            return 104;
        case SDLK_KP_9:
            return 105;
        default:
            return -1;
    }
}

void SdlWindow::pointer_to_overlay(Engine& e, double wx, double wy, double& ox, double& oy) const {
    // SDL reports the mouse in window coordinates; a high-DPI drawable has more pixels. The
    // ratio is SDL's own (its output over its window size), whatever size it believes in.
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    output_size(ow, oh);
    // In a window 800 points wide with 1600 pixels of output, a pointer at 100 lands at pixel 200.
    // When either size is unknown the coordinate passes unscaled, which also avoids a division by
    // zero.
    double px = ww > 0 && ow > 0 ? wx * ow / ww : wx;
    double py = wh > 0 && oh > 0 ? wy * oh / wh : wy;
    e.window_to_overlay(px, py, ox, oy);
}

// Gives the pointer number, 0 to 2, that a finger keeps from touch to release. Slots already held
// are searched first, so a finger seen before never claims a second one. With claim false an
// unknown finger gets -1.
int SdlWindow::finger_slot(SDL_FingerID id, bool claim) {
    for (int i = 0; i < 3; ++i)
        if (finger_used_[static_cast<std::size_t>(i)] &&
            fingers_[static_cast<std::size_t>(i)] == id)
            return i;
    if (!claim) return -1;
    for (int i = 0; i < 3; ++i)
        if (!finger_used_[static_cast<std::size_t>(i)]) {
            finger_used_[static_cast<std::size_t>(i)] = true;
            fingers_[static_cast<std::size_t>(i)] = id;
            return i;
        }
    return -1;  // a fourth finger has no effect
}

bool SdlWindow::pump(Engine& e, const std::function<void(const SDL_Event&)>& forward) {
    bool open = true;
    SDL_Event ev;
    Input& in = e.input;
    while (SDL_PollEvent(&ev)) {
        // The other listener sees each event first, including those that the window keeps from the
        // game below.
        if (forward) forward(ev);
        switch (ev.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                    ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    suspended_ = true;
                // Without the focus the key releases go to another window, and the held keys would
                // stay down in the game.
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) in.release_all_keys();
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    ev.window.event == SDL_WINDOWEVENT_RESIZED)
                    read_size();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                bool down = ev.type == SDL_KEYDOWN;
                SDL_Keycode k = ev.key.keysym.sym;
                bool alt = (ev.key.keysym.mod & KMOD_ALT) != 0;
                // The fullscreen keys belong to the window, like the window system's own.
                if (k == SDLK_F11) {
                    if (down && !ev.key.repeat) set_fullscreen(!fullscreen());
                    break;
                }
                if ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && alt && down) {
                    if (!ev.key.repeat) set_fullscreen(!fullscreen());
                    // The release of this Enter is still to come, perhaps after Alt has been let
                    // go. The flag keeps it from the game, which never saw the press.
                    swallow_return_up_ = true;
                    break;
                }
                if ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && !down && swallow_return_up_) {
                    swallow_return_up_ = false;
                    break;
                }
                // The system's key repeat is dropped, so a held key reaches the game as one press
                // and one release.
                if (ev.key.repeat) break;
                int code = key_code(k);
                if (code >= 0) in.key_event(code, down);
                break;
            }
            case SDL_MOUSEMOTION: {
                if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                double ox, oy;
                pointer_to_overlay(e, ev.motion.x, ev.motion.y, ox, oy);
                in.pointer_move(0, ox, oy);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT)
                    break;
                double ox, oy;
                pointer_to_overlay(e, ev.button.x, ev.button.y, ox, oy);
                // The position goes first, so that the press or release counts at the place where
                // it happened even if no motion event came before it.
                in.pointer_move(0, ox, oy);
                in.pointer_button(0, ev.type == SDL_MOUSEBUTTONDOWN);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Only a touch going down may take a slot. Motion and release of a finger that
                // found none are ignored until it touches again.
                int slot = finger_slot(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
                if (slot < 0) break;
                int ww = 1, wh = 1;
                SDL_GetWindowSize(window_, &ww, &wh);
                double ox, oy;
                // SDL gives touches as fractions of the window, so 0.25 in a window 800 wide
                // becomes 200 before the usual conversion from window coordinates.
                pointer_to_overlay(e, ev.tfinger.x * ww, ev.tfinger.y * wh, ox, oy);
                in.pointer_move(slot, ox, oy);
                if (ev.type == SDL_FINGERDOWN) in.pointer_button(slot, true);
                if (ev.type == SDL_FINGERUP) {
                    in.pointer_button(slot, false);
                    // The slot is given up only after the release was passed on, and is then free
                    // for the next finger.
                    finger_used_[static_cast<std::size_t>(slot)] = false;
                }
                break;
            }
            default:
                break;
        }
    }
    // Read on every pump, not only after a size event: when SDL's idea of the size is wrong no
    // event may come, and the waiting time in read_size must still run out.
    read_size();
    return open;
}

}  // namespace qm
