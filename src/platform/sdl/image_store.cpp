/*
 * Reads image sizes at once and leaves decoding to one background thread, which is handed paths
 * through a queue and leaves results in a map until the renderer collects them. Ids are indexes
 * into the record vector, which the decoding thread never touches; the queue, the map, the id
 * being decoded and the stop flag are what the mutex guards. An image goes from announce, through
 * the thread or a direct decode in take, to learn, which fills the masks that the rectangle
 * queries read. Preparation uses no store state, so it runs alike on either thread.
 */
#include "platform/sdl/image_store.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/room.hpp"
#include "engine/threads.hpp"
#include "platform/image/png_file.hpp"
#include "platform/sdl/ttf_fonts.hpp"

namespace qm {

// Must be called, or the surfaces handed on, before a DecodedImage is dropped, since it has no
// destructor for them; the pixels held by owner and packed free themselves. A second call finds
// nulls and does nothing.
void DecodedImage::free_surfaces() {
    if (full) SDL_FreeSurface(full);
    if (hard) SDL_FreeSurface(hard);
    full = hard = nullptr;
}

// ---- what is known of an image's pixels -----------------------------------------------------

// Over a rectangle of a one-bit-a-pixel mask: whether every bit is set (every), or any is.
static bool mask_rect(const std::vector<std::uint64_t>& mask, int w, int sx, int sy, int sw, int sh,
                      bool every) {
    const std::size_t words = (static_cast<std::size_t>(w) + 63) / 64;
    // Works a word at a time, masking the ends of the span. With sx 60 and sw 10 the words are 0
    // and 1: first keeps bits 60 to 63, last keeps bits 0 to 5, ten pixels in all. When both ends
    // fall in one word, both masks apply to it. The rectangle must lie inside the image with sw at
    // least 1, because nothing is checked here.
    const int w0 = sx / 64, w1 = (sx + sw - 1) / 64;
    const std::uint64_t all = ~std::uint64_t{0};
    const std::uint64_t first = all << (sx % 64);
    const std::uint64_t last = all >> (63 - (sx + sw - 1) % 64);
    for (int y = sy; y < sy + sh; ++y) {
        const std::uint64_t* bits = &mask[words * static_cast<std::size_t>(y)];
        for (int k = w0; k <= w1; ++k) {
            std::uint64_t need = all;
            if (k == w0) need &= first;
            if (k == w1) need &= last;
            if (every && (bits[k] & need) != need) return false;
            if (!every && (bits[k] & need)) return true;
        }
    }
    // No early exit was taken: for "every" no gap was found, for "any" no set bit was.
    return every;
}

bool StoredImage::opaque_rect(int sx, int sy, int sw, int sh) const {
    return mask_rect(opaque, w, sx, sy, sw, sh, true);
}

// Whether any pixel of the rectangle is not fully transparent.
bool StoredImage::seen_rect(int sx, int sy, int sw, int sh) const {
    return mask_rect(seen, w, sx, sy, sw, sh, false);
}

bool StoredImage::part_opaque(int sx, int sy, int sw, int sh) {
    // Sixteen bits for each number, so different rectangles get different keys as long as all four
    // lie between 0 and 65535. Kept answers stay right because learn does not replace a mask that
    // is already there, and forget drops the two together.
    std::uint64_t key = static_cast<std::uint64_t>(sx) | static_cast<std::uint64_t>(sy) << 16 |
                        static_cast<std::uint64_t>(sw) << 32 | static_cast<std::uint64_t>(sh) << 48;
    auto it = opaque_parts.find(key);
    if (it != opaque_parts.end()) return it->second;
    bool all = opaque_rect(sx, sy, sw, sh);
    opaque_parts.emplace(key, all);
    return all;
}

const std::vector<std::uint8_t>& StoredImage::opaque_row_flags() {
    // Needs the mask, so the image must have been learned first. The returned reference points
    // into the record and goes stale when the image is forgotten or the record vector grows.
    if (full_rows.empty()) {
        full_rows.assign(static_cast<std::size_t>(h), 0);
        for (int y = 0; y < h; ++y)
            full_rows[static_cast<std::size_t>(y)] = opaque_rect(0, y, w, 1);
    }
    return full_rows;
}

// ---- the store ------------------------------------------------------------------------------

ImageStore::~ImageStore() {
    if (decoder_.joinable()) {
        {
            // The flag is set under the lock so that the decoder cannot miss it between testing
            // its condition and going to sleep.
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
            queue_.clear();
        }
        cv_.notify_all();
        decoder_.join();
    }
    // After the join, so that an image still being decoded at shutdown has landed in the map and
    // is freed too.
    for (auto& [id, d] : decoded_) d.free_surfaces();
}

int ImageStore::announce(const std::string& path) {
    StoredImage im;
    std::string error;
    if (!png_size(path, im.w, im.h, error)) {
        std::fprintf(stderr, "quillmoor: %s: cannot load image (%s)\n", path.c_str(),
                     error.c_str());
        return -1;
    }
    // The area is computed in long long, as the product of two int sides could overflow before the
    // comparison.
    if (im.w > kMaxImageSide || im.h > kMaxImageSide ||
        static_cast<long long>(im.w) * im.h > kMaxImageArea) {
        std::fprintf(
            stderr,
            "quillmoor: %s: cannot load image (%d x %d pixels is larger than an image may be)\n",
            path.c_str(), im.w, im.h);
        return -1;
    }
    im.path = path;
    images_.push_back(std::move(im));
    int id = static_cast<int>(images_.size()) - 1;
    // Without a thread of its own (the browser) an image is decoded when it is first drawn.
    if constexpr (!kHasThreads) return id;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The thread gets its own copy of the path, so the record vector may be reallocated while
        // it works.
        queue_.emplace_back(id, path);
    }
    if (!decoder_.joinable()) decoder_ = std::thread([this] { decoder_loop(); });
    cv_.notify_one();
    return id;
}

int ImageStore::add(SDL_Surface* surface, DecodedImage& d) {
    d = prepare(surface, use_);
    // The record starts blank: learn fills in its size and masks. With no path, it cannot be
    // decoded again from a file, and report prints nothing for it.
    images_.push_back(StoredImage{});
    return static_cast<int>(images_.size()) - 1;
}

void ImageStore::remove_last() {
    images_.pop_back();
}

// The pointer lasts until the next announce or add, either of which may move the records.
StoredImage* ImageStore::find(int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= images_.size()) return nullptr;
    return &images_[static_cast<std::size_t>(id)];
}

const StoredImage* ImageStore::find(int id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= images_.size()) return nullptr;
    return &images_[static_cast<std::size_t>(id)];
}

void ImageStore::decoder_loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        cv_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        auto [id, path] = std::move(queue_.front());
        queue_.pop_front();
        // Set under the same lock as the pop, so that no other thread sees the image as neither
        // queued nor in progress.
        decoding_ = id;
        lock.unlock();
        DecodedImage d = decode(path, use_);
        lock.lock();
        decoded_[id] = std::move(d);
        decoding_ = -1;
        // All waiters are woken because take and wait_decoded sleep on the same condition variable
        // with different conditions.
        cv_.notify_all();
    }
}

// The id must be valid. An image already taken once, or forgotten, is in neither the map nor the
// queue and is decoded again from its file.
DecodedImage ImageStore::take(int id) {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (decoding_ == id) cv_.wait(lock, [&] { return decoded_.count(id) > 0; });
        auto it = decoded_.find(id);
        if (it != decoded_.end()) {
            DecodedImage d = std::move(it->second);
            decoded_.erase(it);
            return d;
        }
        auto q = std::find_if(queue_.begin(), queue_.end(),
                              [id](const auto& e) { return e.first == id; });
        // Taken off the queue so that the thread does not decode it a second time. The decode
        // below runs without the lock, leaving the thread free to go on.
        if (q != queue_.end()) queue_.erase(q);
    }
    return decode(images_[static_cast<std::size_t>(id)].path, use_);
}

bool ImageStore::take_any(int& id, DecodedImage& d) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (decoded_.empty()) return false;
    auto it = decoded_.begin();
    id = it->first;
    d = std::move(it->second);
    decoded_.erase(it);
    return true;
}

bool ImageStore::learn(int id, DecodedImage& d) {
    StoredImage& im = images_[static_cast<std::size_t>(id)];
    if (!d.usable()) {
        report(id, d, d.error.empty() ? "cannot load image" : d.error);
        return false;
    }
    im.w = d.w;
    im.h = d.h;
    // An image decoded a second time keeps the masks it has; after forget they are empty and are
    // filled again.
    if (im.opaque.empty()) {
        im.opaque = std::move(d.opaque);
        im.seen = std::move(d.seen);
    }
    im.translucent = d.translucent;
    return true;
}

void ImageStore::report(int id, DecodedImage& d, const std::string& why) const {
    d.free_surfaces();
    const StoredImage& im = images_[static_cast<std::size_t>(id)];
    if (!im.path.empty()) std::fprintf(stderr, "quillmoor: %s: %s\n", im.path.c_str(), why.c_str());
}

void ImageStore::forget(int id) {
    StoredImage* im = find(id);
    if (!im) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto q = std::find_if(queue_.begin(), queue_.end(),
                              [id](const auto& e) { return e.first == id; });
        if (q != queue_.end()) queue_.erase(q);
        auto it = decoded_.find(id);
        if (it != decoded_.end()) {
            it->second.free_surfaces();
            decoded_.erase(it);
        }
        // One being decoded now lands in decoded_ and is taken when its turn comes.
    }
    // Copied out first, because resetting the record wipes them along with the masks, the kept
    // answers and the failed flag.
    const std::string path = im->path;
    const int w = im->w, h = im->h;
    *im = StoredImage{};
    im->path = path;
    im->w = w;
    im->h = h;
}

void ImageStore::wait_decoded() {
    std::unique_lock<std::mutex> lock(mutex_);
    // An empty queue is not enough: the last image has left it while still being decoded.
    cv_.wait(lock, [this] { return queue_.empty() && decoding_ < 0; });
}

// ---- decoding -------------------------------------------------------------------------------

DecodedImage ImageStore::decode(const std::string& path, ImageUse use) {
    std::string error;
    int w = 0, h = 0;
    // The decoder's pixels become the image's: a surface is put around them, not filled.
    OwnedPixels px(load_png_pixels(path, w, h, error));
    // SDL does not own these pixels, so px has to outlive the surface and is passed on with it.
    SDL_Surface* s =
        px ? SDL_CreateRGBSurfaceWithFormatFrom(px.get(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888)
           : nullptr;
    if (!s) {
        DecodedImage d;
        d.error = "cannot load image (" + (px ? std::string(SDL_GetError()) : error) + ")";
        return d;
    }
    return prepare_owned(s, use, std::move(px));
}

DecodedImage ImageStore::prepare(SDL_Surface* surface, ImageUse use) {
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!copy) {
        DecodedImage d;
        d.error = std::string("cannot convert the image (") + SDL_GetError() + ")";
        return d;
    }
    return prepare_owned(copy, use);
}

// The surface becomes the image's own (a decoded file is ARGB8888 already: no copy is made).
DecodedImage ImageStore::prepare_owned(SDL_Surface* surface, ImageUse use, OwnedPixels owner) {
    const bool hard = use == ImageUse::textures;
    DecodedImage d;
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
        d.full = surface;
        d.owner = std::move(owner);
    } else {
        // The old pixels stay alive through the conversion, since owner is still held by the
        // parameter and frees them on return.
        d.full = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
    }
    if (!d.full) {
        d.error = std::string("cannot convert the image (") + SDL_GetError() + ")";
        return d;
    }
    const int w = d.full->w, h = d.full->h;
    const std::size_t words = (static_cast<std::size_t>(w) + 63) / 64;
    d.opaque.assign(words * static_cast<std::size_t>(h), 0);
    if (hard)
        d.seen.assign(words * static_cast<std::size_t>(h), 0);  // the blitter has runs instead
    bool translucent = false;                                   // some alpha between 0 and 255
    SDL_LockSurface(d.full);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(d.full->pixels) + y * d.full->pitch);
        std::uint64_t* bits = &d.opaque[words * static_cast<std::size_t>(y)];
        std::uint64_t* seen = hard ? &d.seen[words * static_cast<std::size_t>(y)] : nullptr;
        for (int x = 0; x < w; ++x) {
            // Alpha is the top byte of ARGB8888. 255 sets the opaque bit, and the seen bit when
            // that mask is kept; 128 sets seen alone and marks the image translucent; 0 sets
            // neither.
            Uint32 a = row[x] >> 24;
            if (a != 0 && seen) seen[x / 64] |= std::uint64_t{1} << (x % 64);
            if (a == 255)
                bits[x / 64] |= std::uint64_t{1} << (x % 64);
            else if (a != 0)
                translucent = true;
        }
    }
    SDL_UnlockSurface(d.full);
    d.translucent = translucent;
    d.w = w;
    d.h = h;
    if (translucent && hard) {
        d.hard = threshold_alpha(d.full, 1);
        // The error alone makes the image unusable, though full exists; learn then frees the
        // surfaces.
        if (!d.hard) d.error = "cannot make its solid copy";
    }
    if (use == ImageUse::blitter) {
        // Done here, on the decoding thread, so that no image waits for its turn at full size.
        auto* px = static_cast<std::uint32_t*>(d.full->pixels);
        const int stride = d.full->pitch / 4;
        d.runs = soft::find_runs(px, w, h, stride);
        const std::size_t shown = soft::shown(d.runs);
        const std::size_t all = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        // A backdrop of a million pixels or more, a tenth or more of it see-through, keeps
        // only what shows: packed where it lies when its pixels are ours, and shrunk.
        if (all >= (std::size_t{1} << 20) && shown * 10 <= all * 9) {
            // At least one pixel, so that a wholly transparent image never asks for a block of
            // zero bytes.
            const std::size_t bytes = std::max<std::size_t>(shown, 1) * 4;
            if (d.owner && d.owner.get() == px) {
                soft::pack(px, stride, d.runs, px);
                // Packing comes before shrinking, which cuts off the tail. If realloc fails, the
                // old block is intact and still owned, merely larger than needed; if it succeeds,
                // the old pointer is dead and must be released, not freed.
                if (void* smaller = std::realloc(px, bytes)) {
                    (void)d.owner.release();
                    d.owner.reset(static_cast<std::uint32_t*>(smaller));
                }
                d.packed = std::move(d.owner);
            } else {
                d.packed.reset(static_cast<std::uint32_t*>(std::malloc(bytes)));
                // If this allocation fails, full is kept and the image is still usable, unpacked.
                if (d.packed) soft::pack(px, stride, d.runs, d.packed.get());
            }
            if (d.packed) {
                d.is_packed = true;
                SDL_FreeSurface(d.full);
                d.full = nullptr;
                d.owner.reset();
            }
        }
    }
    return d;
}

}  // namespace qm
