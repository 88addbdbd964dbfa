/*
 * Desktop message boxes, the system chosen at compile time, and the program's folder as SDL
 * reports it.
 */
#include "platform/sdl/sdl_host.hpp"

#include <SDL.h>

namespace qm {

void DesktopHost::show_message(const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Quillmoor", text.c_str(), nullptr);
}

Os build_os() {
#if defined(_WIN32)
    return Os::windows;
#elif defined(__APPLE__)
    return Os::macos;
#elif defined(__linux__)
    return Os::linux;
#else
    return Os::other;
#endif
}

std::string program_folder() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    // Copied first, because SDL's buffer is freed on the next line.
    std::string folder = base;
    SDL_free(base);
    return folder;
}

}  // namespace qm
