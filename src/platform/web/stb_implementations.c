/* The stb implementations for the web build: the desktop links them from Debian's libstb.a,
   which cannot be linked into WebAssembly. PNG decoding and writing, and the Ogg Vorbis
   decoder, from the same headers. */
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#include <stb_vorbis.h>
