// Ogg Vorbis files by their UTF-8 path: stb_vorbis's own *_filename functions hand the path to
// fopen as it is, which on Windows reads it in the local code page.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#ifndef STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_HEADER_ONLY
#endif
#include <stb/stb_vorbis.h>

#include "engine/files.hpp"

namespace qm {

// A decoder reading the file as it plays; nothing (and *error set) when it cannot be opened.
inline stb_vorbis* open_vorbis(const std::string& path, int* error) {
    std::FILE* f = open_file(path, "rb");
    if (!f) {
        *error = VORBIS_file_open_failure;
        return nullptr;
    }
    return stb_vorbis_open_file(f, 1, error, nullptr);  // closes f, also when it fails
}

// The whole sound decoded at once, as stb_vorbis_decode_filename does: the number of frames,
// or -1 when the file cannot be read.
inline int decode_vorbis(const std::string& path, int* channels, int* rate, short** pcm) {
    std::FILE* f = open_file(path, "rb");
    if (!f) return -1;
    std::vector<unsigned char> data;
    unsigned char buffer[1 << 16];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        data.insert(data.end(), buffer, buffer + n);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed || data.empty()) return -1;
    return stb_vorbis_decode_memory(data.data(), static_cast<int>(data.size()), channels, rate,
                                    pcm);
}

}  // namespace qm
