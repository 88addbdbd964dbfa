#pragma once
// PNG files for the SDL backends: decoded and written with stb_image, so every build (the desktop
// game, the runner and the web version) has one image path and no image library of its own.

#include <SDL.h>

#include <cstdint>
#include <string>

namespace qm {

// Decodes a PNG into a new ARGB8888 surface, or returns null and says why in error.
SDL_Surface* load_png(const std::string& path, std::string& error);
// The same pixels without a surface around them: w * h ARGB8888 words, made with malloc (the
// caller frees them with std::free); null (with error) when the file cannot be read. Half the
// memory of load_png while it works: the decoder's own buffer is the result.
std::uint32_t* load_png_pixels(const std::string& path, int& w, int& h, std::string& error);
// The two ways load_png_pixels may take: stb_image's whole-file reading, and (where there is no
// zlib to read a row at a time, as in the browser) an RGBA PNG inflated into the memory its
// pixels end in, with no second buffer the size of the image; other PNGs go the first way.
std::uint32_t* load_png_pixels_whole(const std::string& path, int& w, int& h, std::string& error);
std::uint32_t* load_png_pixels_in_place(const std::string& path, int& w, int& h,
                                        std::string& error);

// The size of a PNG from its header alone; false, saying why in error, when it has none.
bool png_size(const std::string& path, int& w, int& h, std::string& error);

// Writes a surface (any 32-bit format) as a PNG, with its alpha or as opaque RGB. Screenshots
// favour speed over size: the fastest deflate level, in bands on several threads. Returns
// false and says why in error.
bool save_png(SDL_Surface* surface, const std::string& path, std::string& error,
              bool keep_alpha = true);
// The same, for a name handed in by someone else (a recording): written only as the plain file
// `name` (letters, digits, '_', '-', '.', not starting with '.') directly inside `folder`, never
// through a link: the image goes to a new file made exclusively there and is renamed over the
// name, so a link of that name is replaced, not followed.
bool save_png_in(SDL_Surface* surface, const std::string& folder, const std::string& name,
                 std::string& error, bool keep_alpha = true);

}  // namespace qm
