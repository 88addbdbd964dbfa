/*
 * Draws test frames into an ARGB surface in memory and reads the pixels back for checking. The
 * constructor makes the surface first, because either renderer draws into it, and the destructor
 * takes things down in the reverse order. Tests add images, draw between begin() and end(), then
 * look at single pixels with at() or at the bounds of everything drawn with ink(), which is itself
 * built on at(). One set of fonts is shared by the whole process.
 */
#include "render/canvas.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>

namespace qm::test {

std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// Only the exact value "sdl" chooses the SDL path. An unset variable gives null, which must be
// ruled out before a std::string is built from it.
bool Canvas::through_sdl() {
    const char* v = std::getenv("QUILLMOOR_TEST_CANVAS");
    return v && std::string(v) == "sdl";
}

Canvas::Canvas(int cw, int ch, const TtfFonts* fonts) : w(cw), h(ch) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (through_sdl()) {
        sdl = SDL_CreateSoftwareRenderer(surface);
        out = std::make_unique<GpuRenderer>(sdl, fonts);
    } else {
        out = std::make_unique<CpuRenderer>(surface, fonts);
    }
}

Canvas::~Canvas() {
    // Members are destroyed after this body, so without the reset the renderer would outlive the
    // SDL_Renderer and surface it was given.
    out.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

int Canvas::image(const std::vector<std::vector<Rgba>>& rows) {
    int ih = static_cast<int>(rows.size()), iw = static_cast<int>(rows.at(0).size());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, iw, ih, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < ih; ++y)
        for (int x = 0; x < iw; ++x) {
            const Rgba& c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            // The pitch counts bytes, so the row offset is added before the cast to 32-bit pixels.
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            row[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g),
                                 static_cast<Uint8>(c.b), static_cast<Uint8>(c.a));
        }
    int id = out->add_image(s);
    SDL_FreeSurface(s);
    return id;
}

Rgba Canvas::at(int x, int y) {
    // SDL may hold draw commands in a batch; flushing puts them into the surface before it is
    // read.
    if (sdl) SDL_RenderFlush(sdl);
    // No real channel is negative, so a read outside the canvas equals no colour a test expects.
    if (x < 0 || y < 0 || x >= w || y >= h) return Rgba{-1, -1, -1, -1};
    auto* row =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    Uint8 r, g, b, a;
    SDL_GetRGBA(row[x], surface->format, &r, &g, &b, &a);
    return Rgba{r, g, b, a};
}

bool Canvas::ink(Rgba bg, int& x0, int& y0, int& x1, int& y1) {
    // Starts as an inside-out box that the first hit replaces. Right and bottom are exclusive: a
    // lone pixel at (3, 2) gives 3, 2, 4, 3.
    x0 = y0 = 1 << 30;
    x1 = y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!(at(x, y) == bg)) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x + 1);
                y1 = std::max(y1, y + 1);
            }
    return x1 >= 0;
}

const TtfFonts* test_fonts() {
    namespace fs = std::filesystem;
    static std::unique_ptr<TtfFonts> fonts = [] {
        std::string own = std::string(QUILLMOOR_CONTENT_DIR) + "/fonts/fonts.json";
        std::unique_ptr<TtfFonts> f;
        if (fs::exists(own)) {
            f = std::make_unique<TtfFonts>(own);
            if (f->loaded(0)) return f;
        }
        const char* system = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        if (!fs::exists(system)) return std::unique_ptr<TtfFonts>();
        fs::path dir = fs::temp_directory_path() / "quillmoor-render-fonts";
        fs::create_directories(dir);
        // The temporary stream is closed at the end of this statement, so the list is complete on
        // disk before TtfFonts opens it.
        std::ofstream((dir / "fonts.json").string())
            << "{\"fonts\": {\"menus\": {\"file\": \"" << system << "\", \"size\": 20},"
            << " \"header\": {\"file\": \"" << system << "\", \"size\": 32},"
            << " \"hud\": {\"file\": \"" << system << "\", \"size\": 16},"
            << " \"thought\": {\"file\": \"" << system << "\", \"size\": 14}}}";
        return std::make_unique<TtfFonts>((dir / "fonts.json").string());
    }();
    return fonts && fonts->loaded(0) ? fonts.get() : nullptr;
}

}  // namespace qm::test
