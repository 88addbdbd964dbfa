// Which SDL renderer draws the window. The GPU when there is one; when the GL driver is a
// software rasteriser (Mesa's llvmpipe, softpipe or swrast), none: the game draws on the CPU
// into the window's surface, which SDL blits straight to the window (framebuffer
// acceleration off), for a fraction of the CPU that emulating a GPU costs. On Linux a machine with
// no GPU device at all goes to software without asking GL. QUILLMOOR_RENDERER=gl|software overrides
// the choice.
#pragma once

#include <SDL.h>

#include <string>

namespace qm {

enum class RendererKind { gpu, software };

// True for the GL_RENDERER strings of the software rasterisers.
bool is_software_rasteriser(const std::string& gl_renderer);

// Makes the window's renderer (with target textures) and logs the choice once on stderr;
// nullptr when the window is drawn on the CPU (the window's surface is then ready, unless
// SDL_GetWindowSurface says why not).
SDL_Renderer* make_window_renderer(SDL_Window* window);

}  // namespace qm
