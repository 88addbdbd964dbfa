// The images a renderer draws: their files, decoded on a thread of their own in the order they
// are announced, and what is known of their pixels (size, which pixels are opaque, which show).
//
// The store decodes and keeps the record of each image; what an image becomes to be drawn (GPU
// textures, or pixels with runs for the CPU's blitter) belongs to the renderer, which takes each
// decoded image from the store: a few at a time at the start of a frame, or, for one drawn
// before its turn, there and then (decoded on the spot when the thread has not got to it yet).
// So the first frame waits only for what it draws.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/soft/soft_draw.hpp"

namespace qm {

struct FreePixels {
    void operator()(std::uint32_t* p) const { std::free(p); }
};
using OwnedPixels = std::unique_ptr<std::uint32_t, FreePixels>;

// What images are prepared for, off the drawing thread.
enum class ImageUse {
    textures,  // an SDL_Renderer's textures: with a solid copy of a translucent image
    blitter,   // the CPU's blitter: the runs of each row, and a large sparse image packed
};

// An image decoded and prepared for its use.
struct DecodedImage {
    SDL_Surface* full = nullptr;  // ARGB8888
    OwnedPixels owner;            // full's pixels, when full does not own them
    SDL_Surface* hard =
        nullptr;  // alpha 0 or 255; null when full has no translucent pixel or none is wanted
    bool translucent = false;  // some alpha strictly between 0 and 255
    int w = 0, h = 0;
    // For the blitter: the runs, and for a large image with wide gaps only what shows (full is
    // then null).
    soft::Runs runs;
    OwnedPixels packed;
    bool is_packed = false;
    std::vector<std::uint64_t> opaque, seen;
    std::string error;

    bool usable() const { return error.empty() && (full || is_packed); }
    void free_surfaces();  // full and hard
};

// What the store knows of one image, whatever it is drawn from.
struct StoredImage {
    std::string path;  // the file it is (re)made from; empty for an image from memory
    bool failed = false;
    bool translucent = false;
    int w = 0, h = 0;
    std::vector<std::uint64_t> opaque;  // one bit a pixel: alpha 255; rows of (w + 63) / 64 words
    std::vector<std::uint64_t> seen;    // the same: alpha above 0 (textures only)
    std::unordered_map<std::uint64_t, bool> opaque_parts;  // by part rectangle
    std::vector<std::uint8_t> full_rows;  // rows all opaque (made when first asked for)

    // Over a rectangle of the image: whether every pixel is opaque, whether any shows.
    bool opaque_rect(int sx, int sy, int sw, int sh) const;
    bool seen_rect(int sx, int sy, int sw, int sh) const;
    bool part_opaque(int sx, int sy, int sw, int sh);  // opaque_rect, kept by part
    const std::vector<std::uint8_t>& opaque_row_flags();
};

class ImageStore {
  public:
    explicit ImageStore(ImageUse use) : use_(use) {}
    ~ImageStore();
    ImageStore(const ImageStore&) = delete;
    ImageStore& operator=(const ImageStore&) = delete;

    // Announces an image file: its id (decoding starts in the background; without threads it
    // waits until the image is first taken), or -1 with a message when the file cannot be read
    // as an image.
    int announce(const std::string& path);
    // An image from pixels in memory: its id, with its decoded form in `d` (a copy is made).
    int add(SDL_Surface* surface, DecodedImage& d);
    void remove_last();  // the image just added could not be made

    StoredImage* find(int id);
    const StoredImage* find(int id) const;
    std::size_t size() const { return images_.size(); }

    // The decoded image id: waits for it when it is being decoded, decodes it now when the
    // thread has not got to it.
    DecodedImage take(int id);
    // Any one image decoded meanwhile; false when none is waiting.
    bool take_any(int& id, DecodedImage& d);
    // Takes what the decoded image says of its pixels into the record; false (with a message)
    // when the image could not be decoded, whose surfaces are freed.
    bool learn(int id, DecodedImage& d);
    // Reports why image id cannot be drawn, and frees d's surfaces.
    void report(int id, DecodedImage& d, const std::string& why) const;
    // The image is not wanted for now: nothing more is decoded for it, and what is known of its
    // pixels goes (its file, size and id stay).
    void forget(int id);
    // Waits until every image announced so far is decoded.
    void wait_decoded();

    // Prepares pixels for drawing: from a copy of surface (which stays the caller's), or taking
    // the surface itself (and its pixels, when `owner` holds them).
    static DecodedImage prepare(SDL_Surface* surface, ImageUse use);
    static DecodedImage prepare_owned(SDL_Surface* surface, ImageUse use, OwnedPixels owner = {});
    static DecodedImage decode(const std::string& path, ImageUse use);

  private:
    void decoder_loop();

    ImageUse use_;
    std::vector<StoredImage> images_;
    // The decoding thread: images queued with their files, decoded ones waiting for the
    // renderer (which alone may touch the SDL renderer).
    std::thread decoder_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::pair<int, std::string>> queue_;  // id and file
    std::unordered_map<int, DecodedImage> decoded_;
    int decoding_ = -1;
    bool stop_ = false;
};

}  // namespace qm
