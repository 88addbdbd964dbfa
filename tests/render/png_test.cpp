// PNG files: the row-by-row reader against stb_image's whole-file one, and damaged files.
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

// An image as plain values, so that results from both readers can be compared directly. It stays
// empty when reading fails.
struct Pixels {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
};

Pixels read_rows(const std::string& path, std::string& error) {
    Pixels p;
    std::uint32_t* px = load_png_pixels(path, p.w, p.h, error);
    // Copied because the reader's buffer is released just below with free, which also accepts the
    // null of a failed read.
    if (px) p.px.assign(px, px + static_cast<std::size_t>(p.w) * static_cast<std::size_t>(p.h));
    std::free(px);
    return p;
}

Pixels read_whole(const std::string& path) {
    Pixels p;
    std::string error;
    SDL_Surface* s = load_png(path, error);
    if (!s) return p;
    p.w = s->w;
    p.h = s->h;
    // Copies row by row because the surface may have padding at the end of a row, which must not
    // enter the comparison.
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        p.px.insert(p.px.end(), row, row + s->w);
    }
    SDL_FreeSurface(s);
    return p;
}

TEST(PngFile, EveryContentImageReadsTheSameRowByRowAsWhole) {
    int files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(QUILLMOOR_CONTENT_DIR)) {
        if (e.path().extension() != ".png") continue;
        std::string error;
        Pixels rows = read_rows(e.path().string(), error), whole = read_whole(e.path().string());
        // Without this, two failed reads would both be empty and count as equal.
        ASSERT_FALSE(rows.px.empty()) << e.path() << ": " << error;
        EXPECT_EQ(rows.w, whole.w) << e.path();
        EXPECT_EQ(rows.h, whole.h) << e.path();
        // Compared inside EXPECT_TRUE so that a mismatch does not print the pixel lists.
        EXPECT_TRUE(rows.px == whole.px) << e.path();
        ++files;
    }
    // Catches a content folder without images, where the loop would check nothing.
    EXPECT_GT(files, 0);
}

TEST(PngFile, OpaqueScreenshotsReadBackAndDamagedFilesAreErrors) {
    TempDir dir;
    // The odd size makes swapped sides or a wrong row length show up. The colours differ across
    // the image and stay within a byte: 36 * 7 = 252 and 22 * 11 = 242.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
                0xFF000000u | static_cast<std::uint32_t>(x * 7) << 16 | static_cast<std::uint32_t>(y * 11) << 8 | static_cast<std::uint32_t>(x ^ y);
    std::string error, path = dir.file("shot.png");
    ASSERT_TRUE(save_png(s, path, error, false)) << error;  // RGB: no alpha
    // The file has no alpha, so the reader must fill in 255 to match the 0xFF of the source
    // pixels.
    Pixels back = read_rows(path, error);
    ASSERT_EQ(back.w, 37) << error;
    ASSERT_EQ(back.h, 23);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            ASSERT_EQ(back.px[static_cast<std::size_t>(y * 37 + x)],
                      reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x]) << x << "," << y;
    SDL_FreeSurface(s);

    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Three kinds of damage: data that stops midway, a file that ends after the 8-byte signature
    // and the 25-byte header chunk (33 bytes), and 64 bytes without a signature.
    struct Case {
        const char* what;
        std::vector<char> file;
    } cases[] = {
        {"cut in half", std::vector<char>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2))},
        {"no image data", std::vector<char>(bytes.begin(), bytes.begin() + 33)},
        {"not a PNG", std::vector<char>(64, 'x')},
    };
    for (const Case& k : cases) {
        std::string bad = dir.file("bad.png");
        // The temporary stream is closed when the statement ends, so the damaged file is fully
        // written before it is loaded.
        std::ofstream(bad, std::ios::binary).write(k.file.data(), static_cast<std::streamsize>(k.file.size()));
        int w = -1, h = -1;
        // Cleared for each case, so a message left by the one before cannot satisfy the check
        // below.
        error.clear();
        std::uint32_t* px = load_png_pixels(bad, w, h, error);
        EXPECT_EQ(px, nullptr) << k.what;
        EXPECT_FALSE(error.empty()) << k.what;
        std::free(px);
    }
}

}  // namespace
}  // namespace qm::test
