/*
 * Turns PNG files into ARGB pixels or SDL surfaces, and 32-bit surfaces into PNG files. Reading
 * for bare pixels takes one of two routes chosen at build time: with zlib, rows are streamed out
 * of the image data chunks; without it, the rows are inflated into the block that becomes the
 * result. Both let plain_png decide whether the header suits them and leave other kinds to
 * stb_image. Saving encodes the whole PNG in memory first and then hands the bytes to a writer, so
 * a failed encoding touches no file. Failures come back as null or false with a reason in error.
 */
#include "platform/image/png_file.hpp"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/files.hpp"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include "engine/files.hpp"

#ifdef QUILLMOOR_ZLIB
#include <zlib.h>
#endif

namespace qm {

namespace {

// PNG stores its numbers high byte first, whatever the machine's order. The bytes are widened
// before the shift because a plain int would have its sign bit reached by p[0] << 24. Bytes 0, 0,
// 1, 2 give 258.
std::uint32_t be32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// The Paeth predictor: of left (a), above (b) and upper left (c), the one nearest to a + b - c.
// Ties go to a, then b, an order the format fixes, so the comparisons must stay <=. With a = 10, b
// = 20, c = 12 the target is 18, the distances are 8, 2 and 6, and b is chosen.
int paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes a row's PNG filter: x holds the row's n bytes as filtered, up the row above as it
// came out (all zeros above the first), k bytes a pixel. x may lie anywhere before its own
// filtered bytes' first place (a row moved down onto itself). False for an unknown filter.
bool unfilter_row(int filter, unsigned char* x, const unsigned char* raw, const unsigned char* up,
                  std::size_t n, std::size_t k) {
    // The loops run forward and read raw[i] before writing x[i]. With x at or before raw, a write
    // can then land only on bytes already used, which is what lets a row be moved down onto
    // itself.
    switch (filter) {
        case 0:
            // The two ranges may overlap when a row moves by a few bytes, so this has to be
            // memmove and not memcpy.
            if (x != raw) std::memmove(x, raw, n);
            return true;
        case 1:
            // The first k bytes have no pixel to their left and count it as 0. The sum wraps at
            // 256 through the cast: 200 + 100 comes out as 44.
            for (std::size_t i = 0; i < n; ++i)
                x[i] = static_cast<unsigned char>(raw[i] + (i >= k ? x[i - k] : 0));
            return true;
        case 2:
            for (std::size_t i = 0; i < n; ++i) x[i] = static_cast<unsigned char>(raw[i] + up[i]);
            return true;
        case 3:
            // Left and above are added as ints before halving, so the carry is kept: 255 and 255
            // average to 255.
            for (std::size_t i = 0; i < n; ++i)
                x[i] = static_cast<unsigned char>(raw[i] + ((i >= k ? x[i - k] : 0) + up[i]) / 2);
            return true;
        case 4:
            // In the first pixel left and upper left are 0, and the predictor then comes out as
            // the byte above.
            for (std::size_t i = 0; i < n; ++i)
                x[i] = static_cast<unsigned char>(
                    raw[i] + (i >= k ? paeth(x[i - k], up[i], up[i - k]) : paeth(0, up[i], 0)));
            return true;
        default:
            return false;
    }
}

// A file that cannot be opened comes back empty. plain_png turns an empty file down, so the
// loaders pass it on to stb_image, which supplies the reason.
std::vector<unsigned char> read_whole_file(const std::string& path) {
    std::vector<unsigned char> file;
    std::FILE* f = open_file(path, "rb");
    if (!f) return file;
    unsigned char buf[1 << 16];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        file.insert(file.end(), buf, buf + n);
    std::fclose(f);
    return file;
}

// An 8-bit PNG of colour type `colour` (2 RGB, 6 RGBA), not interlaced: its size from its header;
// false for any other kind, or a file that is no PNG.
bool plain_png(const std::vector<unsigned char>& file, std::uint32_t& iw, std::uint32_t& ih,
               int& colour) {
    static const unsigned char kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    // 33 bytes are the signature (8) and the whole IHDR chunk: length (4), type (4), data (13) and
    // CRC (4). Once that size is checked, the fixed offsets below, up to 28, lie inside the file.
    if (file.size() < 33 || std::memcmp(file.data(), kSignature, 8) != 0 ||
        std::memcmp(&file[12], "IHDR", 4) != 0)
        return false;
    iw = be32(&file[16]);
    ih = be32(&file[20]);
    const int depth = file[24], interlace = file[28];
    colour = file[25];
    // The limit of 32768 a side keeps a row at 131072 bytes or fewer and lets both sizes be cast
    // to int by the callers. The outputs are filled in before this test, so they mean something
    // only when it returns true.
    return depth == 8 && (colour == 2 || colour == 6) && interlace == 0 && iw > 0 && ih > 0 &&
           iw <= 32768 && ih <= 32768;
}

}  // namespace

// An RGBA PNG inflated by stb_image into the memory its pixels end in: the rows (each with its
// filter byte) are inflated into one block a row of bytes larger than the image, then unfiltered
// and moved up onto themselves, turned into ARGB and the block shrunk to the image. No second
// image-sized buffer is needed, as stb_image's own reading makes (its inflated rows beside the
// result). Other PNGs go to stb_image.
std::uint32_t* load_png_pixels_in_place(const std::string& path, int& w, int& h,
                                        std::string& error) {
    const std::vector<unsigned char> file = read_whole_file(path);
    std::uint32_t iw = 0, ih = 0;
    int colour = 0;
    // Anything but plain RGBA leaves here, RGB included: its inflated rows have 3 bytes a pixel
    // and would not fit the layout that the in-place steps below count on.
    if (!plain_png(file, iw, ih, colour) || colour != 6)
        return load_png_pixels_whole(path, w, h, error);
    std::vector<unsigned char> packed;  // the image data chunks, one after another
    // The walk starts after the 8 signature bytes. A chunk takes 12 bytes (length, type, CRC)
    // besides its data, and the loop's test makes sure that those 12 are there.
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t len = be32(&file[at]);
        // Comparing with what is left, instead of adding len to at, cannot overflow. The
        // subtraction cannot go below zero either, because the loop's test has passed.
        if (len > file.size() - at - 12) break;
        // The image data is one zlib stream that may be cut between chunks at any byte, so the
        // pieces are joined in file order before a single call inflates them.
        if (std::memcmp(&file[at + 4], "IDAT", 4) == 0)
            packed.insert(packed.end(), &file[at + 8], &file[at + 8] + len);
        if (std::memcmp(&file[at + 4], "IEND", 4) == 0) break;
        at += 12 + static_cast<std::size_t>(len);
    }
    const std::size_t row = static_cast<std::size_t>(iw) * 4;
    // Each row carries one filter byte in front. An image of 100 by 50 has rows of 400 bytes,
    // inflates to 401 * 50 = 20050 and ends as 20000.
    const std::size_t inflated = (row + 1) * ih;
    // stb_image's inflater takes both lengths as int, so larger ones are refused before the casts
    // below.
    if (packed.empty() || packed.size() > 0x7fffffff || inflated > 0x7fffffff) {
        error = packed.empty() ? "it has no image data" : "it is too large";
        return nullptr;
    }
    // Made with malloc because this very block is resized with realloc at the end and goes to a
    // caller who frees it with std::free.
    auto* block = static_cast<unsigned char*>(std::malloc(inflated));
    if (!block) {
        error = "out of memory";
        return nullptr;
    }
    // Gives the number of bytes written, or a negative number when the stream is bad or does not
    // fit the block.
    const int got = stbi_zlib_decode_buffer(
        reinterpret_cast<char*>(block), static_cast<int>(inflated),
        reinterpret_cast<const char*>(packed.data()), static_cast<int>(packed.size()));
    // Requiring the exact length means that the loop below reads no row that was not inflated.
    if (got != static_cast<int>(inflated)) {
        error = got < 0 ? "its image data is damaged" : "its image data ends early";
        std::free(block);
        return nullptr;
    }
    packed = {};
    // The row above the first counts as zeros for the filters that look upwards.
    const std::vector<unsigned char> zeros(row, 0);
    // Rows must go from top to bottom. Row y is read at y * (row + 1) and written at y * row, so
    // its output ends before the next row's input starts. With rows of 400 bytes, row 2 has its
    // filter byte at 802, is written to 800 up to 1200, and row 3 starts at 1203. The row above, x
    // - row, is already unfiltered by then, as the filters need.
    for (std::size_t y = 0; y < ih; ++y) {
        unsigned char* x = block + y * row;
        const unsigned char* raw = block + y * (row + 1);
        if (!unfilter_row(raw[0], x, raw + 1, y ? x - row : zeros.data(), row, 4)) {
            error = "it has an unknown row filter";
            std::free(block);
            return nullptr;
        }
    }
    // R, G, B, A bytes to ARGB words, in place.
    auto* px = reinterpret_cast<std::uint32_t*>(block);
    // Word i covers the same four bytes it is made from, and they are read before it is stored.
    // Bytes 10, 20, 30, 255 become 0xFF0A141E.
    for (std::size_t i = 0; i < static_cast<std::size_t>(iw) * ih; ++i) {
        const unsigned char* c = block + i * 4;
        px[i] = static_cast<std::uint32_t>(c[3]) << 24 | static_cast<std::uint32_t>(c[0]) << 16 |
                static_cast<std::uint32_t>(c[1]) << 8 | c[2];
    }
    // Gives back the h bytes the filter bytes took up. If realloc fails, the old block is still
    // valid and px goes on pointing at it; if it succeeds, block must not be used again.
    if (void* smaller = std::realloc(block, row * ih)) px = static_cast<std::uint32_t*>(smaller);
    w = static_cast<int>(iw);
    h = static_cast<int>(ih);
    return px;
}

#ifdef QUILLMOOR_ZLIB
namespace {

// The common PNG (8-bit RGB or RGBA, not interlaced) inflated and unfiltered a row at a time
// straight into the ARGB result, so that decoding needs no memory beyond the image itself and
// two rows. Returns false with `handled` false for any other kind of PNG (stb_image reads it).
bool stream_png(const std::string& path, int& w, int& h, std::uint32_t*& out, bool& handled,
                std::string& error) {
    // A false result has two meanings that handled tells apart: still false, the file is of
    // another kind and may be tried elsewhere; true, it was the right kind but failed, and error
    // says why. In both cases out is null.
    handled = false;
    out = nullptr;
    const std::vector<unsigned char> file = read_whole_file(path);
    std::uint32_t iw = 0, ih = 0;
    int colour = 0;
    if (!plain_png(file, iw, ih, colour)) return false;
    handled = true;
    const int bpp = colour == 6 ? 4 : 3;
    const std::size_t stride = static_cast<std::size_t>(iw) * static_cast<std::size_t>(bpp);
    // The result is allocated whole at the start, 4 bytes a pixel even for RGB, and is freed again
    // on each failing path below.
    out = static_cast<std::uint32_t*>(std::malloc(static_cast<std::size_t>(iw) * ih * 4));
    if (!out) {
        error = "out of memory";
        return false;
    }
    // prev starts as zeros, the row above the first. cur has one byte more for the filter byte
    // that leads each row.
    std::vector<unsigned char> prev(stride, 0), cur(stride + 1, 0);
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        error = "cannot start inflating";
        std::free(out);
        out = nullptr;
        return false;
    }
    std::uint32_t row = 0;
    std::size_t filled = 0;  // bytes of cur (filter byte and row) inflated so far
    bool ended = false;
    // Stops as soon as the last row is done, so whatever follows it in the file is not looked at.
    for (std::size_t at = 8; at + 12 <= file.size() && !ended && row < ih;) {
        const std::uint32_t len = be32(&file[at]);
        if (len > file.size() - at - 12) break;
        const unsigned char* type = &file[at + 4];
        if (std::memcmp(type, "IDAT", 4) == 0) {
            // zlib declares its input pointer without const but does not write through it.
            z.next_in = const_cast<unsigned char*>(&file[at + 8]);
            z.avail_in = len;
            // The inflater's state and filled both outlive a chunk, so a row may begin in one IDAT
            // and end in the next. With rows of 401 bytes and 150 of them in cur when a chunk runs
            // out, the next chunk goes on at byte 150.
            while (z.avail_in > 0 && row < ih) {
                z.next_out = cur.data() + filled;
                z.avail_out = static_cast<uInt>(cur.size() - filled);
                const int r = inflate(&z, Z_NO_FLUSH);
                // Z_BUF_ERROR means only that no progress was possible with the space and input
                // given, so it is not counted as damage.
                if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR) {
                    error = "its image data is damaged";
                    ended = true;
                    break;
                }
                filled = cur.size() - z.avail_out;
                if (filled == cur.size()) {
                    // A whole row: undo its filter against the row above, then into ARGB.
                    unsigned char* x = cur.data() + 1;
                    // Here the row is unfiltered where it lies: target and source are the same
                    // pointer, which unfilter_row allows.
                    if (!unfilter_row(cur[0], x, x, prev.data(), stride,
                                      static_cast<std::size_t>(bpp))) {
                        error = "it has an unknown row filter";
                        ended = true;
                        break;
                    }
                    std::uint32_t* o = out + static_cast<std::size_t>(row) * iw;
                    for (std::uint32_t i = 0; i < iw; ++i) {
                        const unsigned char* p = x + static_cast<std::size_t>(i) * bpp;
                        // RGB files have no alpha, so their pixels become opaque.
                        const std::uint32_t alpha = bpp == 4 ? p[3] : 255;
                        o[i] = alpha << 24 | static_cast<std::uint32_t>(p[0]) << 16 |
                               static_cast<std::uint32_t>(p[1]) << 8 | p[2];
                    }
                    // The filters of the next row work on unfiltered bytes, so the copy has to
                    // come after unfilter_row and before cur is filled again.
                    std::memcpy(prev.data(), x, stride);
                    filled = 0;
                    ++row;
                }
                if (r == Z_STREAM_END) break;
                if (r == Z_BUF_ERROR && z.avail_in == 0) break;
            }
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        }
        at += 12 + static_cast<std::size_t>(len);
    }
    inflateEnd(&z);
    // Any way out of the loops with rows missing is a failure. A reason set above is more exact
    // and is kept; without one, the data simply ran out.
    if (row < ih) {
        if (error.empty()) error = "its image data ends early";
        std::free(out);
        out = nullptr;
        return false;
    }
    w = static_cast<int>(iw);
    h = static_cast<int>(ih);
    return true;
}

}  // namespace
#endif

std::uint32_t* load_png_pixels(const std::string& path, int& w, int& h, std::string& error) {
#ifdef QUILLMOOR_ZLIB
    bool handled = false;
    std::uint32_t* streamed = nullptr;
    // stream_png fills w and h only on success.
    if (stream_png(path, w, h, streamed, handled, error)) return streamed;
    // The file was of the plain kind and its decoding failed; error already holds the reason, so
    // stb_image is not asked to try again.
    if (handled) return nullptr;
    error.clear();
    return load_png_pixels_whole(path, w, h, error);
#else
    return load_png_pixels_in_place(path, w, h, error);
#endif
}

std::uint32_t* load_png_pixels_whole(const std::string& path, int& w, int& h, std::string& error) {
    int channels = 0;
    // The 4 asks for RGBA whatever the file holds, and channels receives the file's own count,
    // which is not needed here.
    stbi_uc* rgba = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!rgba) {
        // (stb_image gives an empty reason for a file that ends after its header)
        const char* why = stbi_failure_reason();
        error = why && *why ? why : "cannot be decoded";
        return nullptr;
    }
    // R, G, B, A bytes to ARGB words, in place.
    auto* px = reinterpret_cast<std::uint32_t*>(rgba);
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    // Works in stb_image's own buffer, which is then returned and so must not be freed here.
    for (std::size_t i = 0; i < n; ++i) {
        const stbi_uc* c = rgba + i * 4;
        px[i] = static_cast<std::uint32_t>(c[3]) << 24 | static_cast<std::uint32_t>(c[0]) << 16 |
                static_cast<std::uint32_t>(c[1]) << 8 | c[2];
    }
    return px;
}

// Unlike load_png_pixels, this holds two images at once for a while: stb_image's buffer and the
// surface it is converted into. The first is freed on both ways out after decoding.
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
    // RGBA32 names the byte order R, G, B, A in memory on every machine, while ARGB8888 is a
    // 32-bit word. The surface's own pitch is passed since its rows may be padded beyond w * 4.
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba, w * 4, SDL_PIXELFORMAT_ARGB8888,
                      out->pixels, out->pitch);
    stbi_image_free(rgba);
    return out;
}

// Reads no pixels, so a file can pass here and still fail to decode later.
bool png_size(const std::string& path, int& w, int& h, std::string& error) {
    int channels = 0;
    if (stbi_info(path.c_str(), &w, &h, &channels) && w > 0 && h > 0) return true;
    error = stbi_failure_reason() ? stbi_failure_reason() : "has no image header";
    return false;
}

namespace {

bool write_file(const std::string& path, const std::vector<unsigned char>& bytes,
                std::string& error) {
    std::FILE* f = open_file(path, "wb");
    if (!f) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so that it runs even after a short write. It also flushes what is still
    // buffered, so a full disk may show up only here and must count as a failure.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) error = "cannot be written whole";
    return ok;
}

#ifdef QUILLMOOR_ZLIB
// The reverse of be32, high byte first: 258 is written as 0, 0, 1, 2.
void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(v >> shift));
}

void chunk(std::vector<unsigned char>& out, const char* type, const unsigned char* data,
           std::size_t n) {
    put32(out, static_cast<std::uint32_t>(n));
    // Taken after the length is written, because a chunk's CRC covers its type and data but not
    // its length. The length in turn counts the data alone, so IEND has length 0.
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + n);
    put32(out,
          static_cast<std::uint32_t>(crc32(0, &out[start], static_cast<uInt>(out.size() - start))));
}

// One band of filtered rows as raw deflate at zlib's fastest level, ending byte-aligned (a
// sync flush) unless it is the last, so that the bands join into one stream.
bool deflate_band(const unsigned char* in, std::size_t n, bool last,
                  std::vector<unsigned char>& out) {
    z_stream z{};
    // The negative window size asks for raw deflate without zlib's header and checksum. encode_png
    // writes one of each around the joined bands; a pair in every band would break the stream.
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    out.resize(deflateBound(&z, static_cast<uLong>(n)) + 16);
    z.next_in = const_cast<unsigned char*>(in);
    z.avail_in = static_cast<uInt>(n);
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    // The output has room for everything, so one call must do. The last band ends the stream; the
    // others are flushed but left open, so that the next band's blocks can follow.
    int r = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    bool ok = last ? r == Z_STREAM_END : r == Z_OK && z.avail_in == 0;
    out.resize(z.total_out);
    deflateEnd(&z);
    return ok;
}

// Rows unfiltered (a game frame compresses about as well so as with filters, at a fraction of
// the time), compressed in bands on up to four threads.
bool encode_png(SDL_Surface* surface, int channels, std::vector<unsigned char>& png,
                std::string& error) {
    const int w = surface->w, h = surface->h;
    // One byte more than the pixels take, for the filter byte. Used as the pitch below, with the
    // target starting at byte 1, it makes SDL step over that byte in each row and leave its 0 in
    // place.
    const std::size_t row = static_cast<std::size_t>(w) * channels + 1;
    // Each row after its filter byte (0: none), converted straight into place.
    std::vector<unsigned char> raw(row * static_cast<std::size_t>(h), 0);
    if (SDL_ConvertPixels(w, h, surface->format->format, surface->pixels, surface->pitch,
                          channels == 4 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24,
                          raw.data() + 1, static_cast<int>(row)) != 0) {
        error = SDL_GetError();
        return false;
    }
    // hardware_concurrency may return 0 when the number is unknown; the clamp turns that into one
    // band.
    const int bands = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
    // Rounded up so that the bands cover every row: 10 rows in 4 bands give 3 a band, shared out
    // as 3, 3, 3 and 1.
    const int per = (h + bands - 1) / bands;
    std::vector<std::vector<unsigned char>> out(static_cast<std::size_t>(bands));
    std::vector<uLong> adler(static_cast<std::size_t>(bands), 1);
    std::vector<std::size_t> len(static_cast<std::size_t>(bands), 0);
    // char and not bool: vector<bool> packs several flags into one byte, which threads could not
    // write at the same time without a data race.
    std::vector<char> ok(static_cast<std::size_t>(bands), 0);
    // Runs on several threads without a lock, because band b reads shared pixels and writes only
    // element b of vectors that were sized beforehand.
    auto work = [&](int b) {
        // The min keeps small images in range. With 5 rows and 4 bands, per is 2 and the last band
        // runs from 5 to 5; it is empty but still has to be deflated, as it carries the end of the
        // stream.
        const std::size_t from = row * static_cast<std::size_t>(std::min(h, b * per));
        const std::size_t to = row * static_cast<std::size_t>(std::min(h, (b + 1) * per));
        const auto i = static_cast<std::size_t>(b);
        len[i] = to - from;
        adler[i] = adler32(1, raw.data() + from, static_cast<uInt>(len[i]));
        ok[i] = deflate_band(raw.data() + from, len[i], b == bands - 1, out[i]);
    };
    std::vector<std::thread> threads;
    // Band 0 runs on the calling thread. The joins must come before the results are read, and
    // before the vectors that work refers to go away.
    for (int b = 1; b < bands; ++b) threads.emplace_back(work, b);
    work(0);
    for (auto& t : threads) t.join();
    // The zlib header that the raw bands lack. Read as one number it must divide by 31, and 0x7801
    // = 31 * 991 does.
    std::vector<unsigned char> z = {0x78, 0x01};
    uLong sum = adler[0];
    for (int b = 0; b < bands; ++b) {
        const auto i = static_cast<std::size_t>(b);
        if (!ok[i]) {
            error = "cannot be compressed";
            return false;
        }
        z.insert(z.end(), out[i].begin(), out[i].end());
        // Joins the checksums as if the rows had been summed in one go. The length wanted is that
        // of the band before compression, len, not the size of out.
        if (b > 0) sum = adler32_combine(sum, adler[i], static_cast<z_off_t>(len[i]));
    }
    // The checksum of the uncompressed bytes closes the zlib stream, high byte first.
    put32(z, static_cast<std::uint32_t>(sum));

    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    png.assign(kSignature, kSignature + 8);
    std::vector<unsigned char> ihdr;
    put32(ihdr, static_cast<std::uint32_t>(w));
    put32(ihdr, static_cast<std::uint32_t>(h));
    // Depth 8, colour type 6 or 2, then compression, filter method and interlace all 0: the kind
    // that plain_png accepts when the file is read back.
    ihdr.insert(ihdr.end(), {8, static_cast<unsigned char>(channels == 4 ? 6 : 2), 0, 0, 0});
    chunk(png, "IHDR", ihdr.data(), ihdr.size());
    chunk(png, "IDAT", z.data(), z.size());
    chunk(png, "IEND", nullptr, 0);
    return true;
}
#else
// stb_image_write may deliver the PNG in several pieces, so each is added at the end of the vector
// that context points to.
void append(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    const auto* p = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), p, p + size);
}

bool encode_png(SDL_Surface* surface, int channels, std::vector<unsigned char>& png,
                std::string& error) {
    const int w = surface->w, h = surface->h;
    // Tightly packed rows without filter bytes, as stb_image_write adds those itself.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * channels);
    if (SDL_ConvertPixels(w, h, surface->format->format, surface->pixels, surface->pitch,
                          channels == 4 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24,
                          pixels.data(), w * channels) != 0) {
        error = SDL_GetError();
        return false;
    }
    // These two settings are globals of stb_image_write, so they stay in force for later PNG
    // writes too.
    stbi_write_png_compression_level = 1;
    stbi_write_force_png_filter = 0;  // trying every filter on every row costs more than it saves
    if (stbi_write_png_to_func(append, &png, w, h, channels, pixels.data(), w * channels))
        return true;
    error = "cannot be encoded";
    return false;
}
#endif

}  // namespace

bool save_png(SDL_Surface* surface, const std::string& path, std::string& error, bool keep_alpha) {
    if (!surface || surface->format->BytesPerPixel != 4) {
        error = "not a 32-bit image";
        return false;
    }
    std::vector<unsigned char> png;
    if (!encode_png(surface, keep_alpha ? 4 : 3, png, error)) return false;
    return write_file(path, png, error);
}

namespace {

#ifdef _WIN32
bool write_file_in(const std::string& folder, const std::string& name,
                   const std::vector<unsigned char>& bytes, std::string& error) {
    return write_file((folder.empty() ? std::string(".") : folder) + "/" + name, bytes, error);
}
#else
// write may take part of the bytes, so the loop goes on from done. An interruption by a signal is
// tried again; a result of 0 counts as failure, or the loop might never end.
bool write_all_to(int fd, const std::vector<unsigned char>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool write_file_in(const std::string& folder, const std::string& name,
                   const std::vector<unsigned char>& bytes, std::string& error) {
    if (!FileStore::valid_name(name)) {
        error = "not a plain file name";
        return false;
    }
    // The file steps below go through this descriptor and not through the path, so they stay in
    // the same folder even if it is renamed meanwhile. O_DIRECTORY makes anything but a folder
    // fail here.
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        error = std::strerror(errno);
        return false;
    }
    // "shot.png" in process 812 is first written as ".shot.png.812.tmp". A valid name does not
    // start with a dot, so it cannot clash with this one, and the process id keeps two programs
    // apart.
    const std::string temp = "." + name + "." + std::to_string(::getpid()) + ".tmp";
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::openat(dir, temp.c_str(), flags, 0644);
    // With O_EXCL an existing file of that name makes the opening fail. It may be left from an
    // earlier run that had the same process id, so it is removed and the opening tried once more.
    if (fd < 0 && errno == EEXIST && ::unlinkat(dir, temp.c_str(), 0) == 0)
        fd = ::openat(dir, temp.c_str(), flags, 0644);
    bool ok = fd >= 0;
    if (!ok) error = std::strerror(errno);
    if (ok && !write_all_to(fd, bytes)) {
        error = "cannot be written whole";
        ok = false;
    }
    // The file is closed even after a failed write. A failing close counts as a failed write, and
    // testing ok last keeps a reason that was set earlier.
    if (fd >= 0 && ::close(fd) != 0 && ok) {
        error = "cannot be written whole";
        ok = false;
    }
    // Comes after the close, when the content is complete. The rename replaces an old file in one
    // step, so a reader finds either the old image or the new one, not a half.
    if (ok && ::renameat(dir, temp.c_str(), dir, name.c_str()) != 0) {
        error = std::strerror(errno);
        ok = false;
    }
    // Removes the temporary file only if this call made it; with fd below 0 the name may belong to
    // something else.
    if (!ok && fd >= 0) ::unlinkat(dir, temp.c_str(), 0);
    ::close(dir);
    return ok;
}
#endif

}  // namespace

bool save_png_in(SDL_Surface* surface, const std::string& folder, const std::string& name,
                 std::string& error, bool keep_alpha) {
    // Tested before the encoding, so a bad name costs no compression.
    if (!FileStore::valid_name(name)) {
        error = "not a plain file name";
        return false;
    }
    if (!surface || surface->format->BytesPerPixel != 4) {
        error = "not a 32-bit image";
        return false;
    }
    std::vector<unsigned char> png;
    if (!encode_png(surface, keep_alpha ? 4 : 3, png, error)) return false;
    return write_file_in(folder, name, png, error);
}

}  // namespace qm
