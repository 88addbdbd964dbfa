#include "platform/image/png_file.hpp"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace qm {

SDL_Surface* load_png(const std::string& path, std::string& error) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* rgba = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!rgba) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "cannot be decoded";
        return nullptr;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        error = SDL_GetError();
        stbi_image_free(rgba);
        return nullptr;
    }
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba, w * 4, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch);
    stbi_image_free(rgba);
    return out;
}

namespace {

void append(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    const auto* p = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), p, p + size);
}

}  // namespace

bool png_size(const std::string& path, int& w, int& h, std::string& error) {
    int channels = 0;
    if (stbi_info(path.c_str(), &w, &h, &channels) && w > 0 && h > 0) return true;
    error = stbi_failure_reason() ? stbi_failure_reason() : "has no image header";
    return false;
}

bool save_png(SDL_Surface* surface, const std::string& path, std::string& error) {
    if (!surface || surface->format->BytesPerPixel != 4) {
        error = "not a 32-bit image";
        return false;
    }
    const int w = surface->w, h = surface->h;
    std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4);
    if (SDL_ConvertPixels(w, h, surface->format->format, surface->pixels, surface->pitch, SDL_PIXELFORMAT_RGBA32,
                          rgba.data(), w * 4) != 0) {
        error = SDL_GetError();
        return false;
    }
    stbi_write_png_compression_level = 1;
    std::vector<unsigned char> png;
    if (!stbi_write_png_to_func(append, &png, w, h, 4, rgba.data(), w * 4)) {
        error = "cannot be encoded";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) error = "cannot be written whole";
    return ok;
}

}  // namespace qm
