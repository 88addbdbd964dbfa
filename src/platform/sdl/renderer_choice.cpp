#include "platform/sdl/renderer_choice.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace qm {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
using GetString = const unsigned char* (*)(unsigned);

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The GL_RENDERER of the context an SDL GL renderer has made current; empty when the
// renderer does not use GL.
std::string gl_renderer_of(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name) return {};
    std::string name = info.name;
    if (name.rfind("opengl", 0) != 0) return {};
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* s = get ? get(kGlRenderer) : nullptr;
    return s ? reinterpret_cast<const char*>(s) : std::string();
}

// On Linux a GPU shows as a DRI device (or NVIDIA's own). Without one the GL driver can only
// be a software rasteriser, and asking it costs a GL context (some 70 MB and 50 ms).
bool no_gpu_device() {
#if defined(__linux__) && !defined(__ANDROID__)
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists("/dev/nvidia0", ec)) return false;
    for (const auto& e : fs::directory_iterator("/dev/dri", ec)) {
        std::string name = e.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return false;
    }
    return true;
#else
    return false;
#endif
}

// Drawing on the CPU: no SDL renderer; the game draws into the window's surface, which SDL
// puts on the screen as it is (framebuffer acceleration off: not through a GL texture). Null
// when the window has no surface to draw into.
bool cpu_surface(SDL_Window* window) {
#ifdef __EMSCRIPTEN__
    // The browser's page takes the frames from the game's own surface (WebWindow::present):
    // SDL's surface for the window would be a second copy of the frame.
    (void)window;
    return true;
#else
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_GetWindowSurface(window) != nullptr;
#endif
}

}  // namespace

bool is_software_rasteriser(const std::string& gl_renderer) {
    std::string s = lower(gl_renderer);
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (s.find(name) != std::string::npos) return true;
    return false;
}

SDL_Renderer* make_window_renderer(SDL_Window* window) {
    const char* env = std::getenv("QUILLMOOR_RENDERER");
    std::string want = env ? lower(env) : std::string();
    if (!want.empty() && want != "gl" && want != "software")
        std::fprintf(stderr,
                     "quillmoor: QUILLMOOR_RENDERER=%s is neither gl nor software; choosing by the "
                     "machine\n",
                     env);
    if (want == "software") {
        if (cpu_surface(window))
            std::fprintf(stderr, "quillmoor: renderer: software (QUILLMOOR_RENDERER)\n");
        return nullptr;
    }
    if (want != "gl" && no_gpu_device() && cpu_surface(window)) {
        std::fprintf(stderr, "quillmoor: renderer: software (no GPU device)\n");
        return nullptr;
    }
    SDL_Renderer* r =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (r && want != "gl") {
        std::string gl = gl_renderer_of(r);
        if (is_software_rasteriser(gl)) {
            SDL_DestroyRenderer(r);
            if (cpu_surface(window)) {
                std::fprintf(stderr,
                             "quillmoor: renderer: software (the GL driver, %s, has no GPU)\n",
                             gl.c_str());
                return nullptr;
            }
            r = SDL_CreateRenderer(window, -1,
                                   SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        }
    }
    if (r) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(r, &info);
        std::string gl = gl_renderer_of(r);
        std::fprintf(stderr, "quillmoor: renderer: %s%s%s%s\n", info.name ? info.name : "?",
                     gl.empty() ? "" : " on ", gl.c_str(),
                     want == "gl" ? " (QUILLMOOR_RENDERER)" : "");
        return r;
    }
    std::string why = SDL_GetError();
    if (cpu_surface(window))
        std::fprintf(stderr, "quillmoor: renderer: software (no accelerated renderer: %s)\n",
                     why.c_str());
    return nullptr;
}

}  // namespace qm
