// PNG files: the row-by-row reader and the in-place one (the browser's) against stb_image's
// whole-file one, and damaged files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/image/png_file.hpp"
#include "support/temp_dir.hpp"

namespace qm::test {
namespace {

// A decoded image as w * h packed pixels, row after row with no padding, so two readers' results
// compare with a plain ==. An empty px means that reading failed.
struct Pixels {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
};

using Reader = std::uint32_t* (*)(const std::string&, int&, int&, std::string&);
// Pairs a reader with the name that failure messages print, since the same checks run over both.
struct NamedReader {
    const char* name;
    Reader read;
};
const NamedReader kReaders[] = {{"row by row", load_png_pixels},
                                {"in place", load_png_pixels_in_place}};

// Turns a reader's raw result into Pixels. The reader hands over a buffer that the caller must
// release with std::free; on failure it is null, which skips the copy and is harmless to free.
Pixels read_rows(const std::string& path, std::string& error, Reader read = load_png_pixels) {
    Pixels p;
    std::uint32_t* px = read(path, p.w, p.h, error);
    if (px) p.px.assign(px, px + static_cast<std::size_t>(p.w) * static_cast<std::size_t>(p.h));
    std::free(px);
    return p;
}

// The reference result, through load_png and an SDL surface. A failed load gives 0 × 0 with no
// pixels, which the comparison in the test then reports as a difference.
Pixels read_whole(const std::string& path) {
    Pixels p;
    std::string error;
    SDL_Surface* s = load_png(path, error);
    if (!s) return p;
    p.w = s->w;
    p.h = s->h;
    for (int y = 0; y < s->h; ++y) {
        // A surface row may be padded to its pitch, so rows are copied one at a time, taking only
        // the w pixels that count.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        p.px.insert(p.px.end(), row, row + s->w);
    }
    SDL_FreeSurface(s);
    return p;
}

TEST(PngFile, EveryContentImageReadsTheSameRowByRowAsWhole) {
    int files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(QUILLMOOR_CONTENT_DIR)) {
        if (e.path().extension() != ".png") continue;
        Pixels whole = read_whole(e.path().string());
        for (const NamedReader& r : kReaders) {
            std::string error;
            Pixels rows = read_rows(e.path().string(), error, r.read);
            // Stops at the first unreadable file; otherwise two failed reads, both empty, would
            // compare as equal.
            ASSERT_FALSE(rows.px.empty()) << r.name << " " << e.path() << ": " << error;
            EXPECT_EQ(rows.w, whole.w) << r.name << " " << e.path();
            EXPECT_EQ(rows.h, whole.h) << r.name << " " << e.path();
            EXPECT_TRUE(rows.px == whole.px) << r.name << " " << e.path();
        }
        ++files;
    }
    // Without this, a content folder holding no PNG would pass with nothing compared.
    EXPECT_GT(files, 0);
}

TEST(PngFile, OpaqueScreenshotsReadBackAndDamagedFilesAreErrors) {
    TempDir dir;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 32, SDL_PIXELFORMAT_ARGB8888);
    // Every pixel is opaque and its channels depend on the position, so shifted or swapped rows
    // and channels show up. The largest values, 36 * 7 = 252 and 22 * 11 = 242, stay below 256 and
    // cannot spill into the next channel. Pixel (1, 2) is 0xFF071603.
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
                0xFF000000u | static_cast<std::uint32_t>(x * 7) << 16 |
                static_cast<std::uint32_t>(y * 11) << 8 | static_cast<std::uint32_t>(x ^ y);
    std::string error;
    for (bool alpha : {false, true})  // RGB, and RGBA (which the in-place reader takes itself)
        for (const NamedReader& r : kReaders) {
            std::string path = dir.file(alpha ? "shot_alpha.png" : "shot.png");
            ASSERT_TRUE(save_png(s, path, error, alpha)) << error;
            Pixels back = read_rows(path, error, r.read);
            ASSERT_EQ(back.w, 37) << r.name << error;
            ASSERT_EQ(back.h, 23);
            for (int y = 0; y < s->h; ++y)
                for (int x = 0; x < s->w; ++x)
                    ASSERT_EQ(back.px[static_cast<std::size_t>(y * 37 + x)],
                              reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s->pixels) +
                                                               y * s->pitch)[x])
                        << x << "," << y;

            std::ifstream in(path, std::ios::binary);
            std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
            // Three kinds of damage made from the file just read back. The 33 bytes are the PNG
            // signature (8) and the whole IHDR chunk (25), so the header is valid but no pixels
            // follow.
            struct Case {
                const char* what;
                std::vector<char> file;
            } cases[] = {
                {"cut in half",
                 std::vector<char>(bytes.begin(),
                                   bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2))},
                {"no image data", std::vector<char>(bytes.begin(), bytes.begin() + 33)},
                {"not a PNG", std::vector<char>(64, 'x')},
            };
            for (const Case& k : cases) {
                std::string bad = dir.file("bad.png");
                std::ofstream(bad, std::ios::binary)
                    .write(k.file.data(), static_cast<std::streamsize>(k.file.size()));
                int w = -1, h = -1;
                // Cleared for each case, so that a message left by an earlier one cannot satisfy
                // the check below.
                error.clear();
                std::uint32_t* px = r.read(bad, w, h, error);
                EXPECT_EQ(px, nullptr) << r.name << " " << alpha << " " << k.what;
                EXPECT_FALSE(error.empty()) << r.name << " " << alpha << " " << k.what;
                // Does nothing for the expected null, and releases the buffer if a reader wrongly
                // accepts the file.
                std::free(px);
            }
        }
    SDL_FreeSurface(s);
}

}  // namespace
}  // namespace qm::test
