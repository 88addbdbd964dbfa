#include "platform/sdl/sdl_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/threads.hpp"
#include "platform/image/png_file.hpp"

namespace qm {

namespace {

// The pixel whose centre a half-open edge at v reaches first: [a, b) covers the pixels
// snap(a) .. snap(b) - 1, the ones whose centres lie inside.
int snap(double v) {
    if (!(v > -1e8)) return -100000000;
    if (!(v < 1e8)) return 100000000;
    return static_cast<int>(std::ceil(v - 0.5));
}

Uint8 alpha_byte(double a) {
    if (!(a > 0)) return 0;
    if (a >= 1) return 255;
    return static_cast<Uint8>(std::lround(a * 255));
}

bool no_turn(double angle) {
    double a = std::fmod(angle, 360.0);
    return std::abs(a) < 1e-9 || std::abs(std::abs(a) - 360.0) < 1e-9;
}

constexpr int kMaxTextPx = 1024;  // larger text is not rasterised

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const TtfFonts* fonts)
    : renderer_(renderer), fonts_(fonts), text_(renderer, fonts) {
    SDL_RendererInfo info{};
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0)
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::SdlRenderer(SDL_Surface* output, const TtfFonts* fonts)
    : renderer_(nullptr), fonts_(fonts), text_(nullptr, fonts), software_(true), soft_(true), soft_out_(output) {}

SdlRenderer::~SdlRenderer() {
    if (decoder_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(decode_mutex_);
            stop_decoder_ = true;
            decode_queue_.clear();
        }
        decode_cv_.notify_all();
        decoder_.join();
    }
    for (auto& [id, d] : decoded_) {
        if (d.full) SDL_FreeSurface(d.full);
        if (d.hard) SDL_FreeSurface(d.hard);
    }
    text_.clear();
    for (Image& im : images_) {
        if (im.solid && im.solid != im.full) SDL_DestroyTexture(im.solid);
        if (im.full) SDL_DestroyTexture(im.full);
        if (im.pixels) SDL_FreeSurface(im.pixels);
    }
    if (frame_) SDL_DestroyTexture(frame_);
    if (view_) SDL_DestroyTexture(view_);
    if (soft_frame_) SDL_FreeSurface(soft_frame_);
    if (soft_view_) SDL_FreeSurface(soft_view_);
}

// ---- images -------------------------------------------------------------------------------

int SdlRenderer::load_image(const std::string& path) {
    if (!renderer_ && !soft_) return -1;
    Image im;
    std::string error;
    if (!png_size(path, im.w, im.h, error)) {
        std::fprintf(stderr, "quillmoor: %s: cannot load image (%s)\n", path.c_str(), error.c_str());
        return -1;
    }
    im.path = path;
    images_.push_back(std::move(im));
    int id = static_cast<int>(images_.size()) - 1;
    if constexpr (!kHasThreads) {
        decoded_[id] = decode(path, !soft_);
        return id;
    }
    {
        std::lock_guard<std::mutex> lock(decode_mutex_);
        decode_queue_.emplace_back(id, path);
    }
    if (!decoder_.joinable()) decoder_ = std::thread([this] { decoder_loop(); });
    decode_cv_.notify_one();
    return id;
}

void SdlRenderer::decoder_loop() {
    std::unique_lock<std::mutex> lock(decode_mutex_);
    while (true) {
        decode_cv_.wait(lock, [this] { return stop_decoder_ || !decode_queue_.empty(); });
        if (stop_decoder_) return;
        auto [id, path] = std::move(decode_queue_.front());
        decode_queue_.pop_front();
        decoding_ = id;
        lock.unlock();
        Decoded d = decode(path, !soft_);
        lock.lock();
        decoded_[id] = std::move(d);
        decoding_ = -1;
        decode_cv_.notify_all();
    }
}

SdlRenderer::Decoded SdlRenderer::decode(const std::string& path, bool hard) {
    std::string error;
    int w = 0, h = 0;
    // The decoder's pixels become the image's: a surface is put around them, not filled.
    OwnedPixels px(load_png_pixels(path, w, h, error));
    SDL_Surface* s = px ? SDL_CreateRGBSurfaceWithFormatFrom(px.get(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    if (!s) {
        Decoded d;
        d.error = "cannot load image (" + (px ? std::string(SDL_GetError()) : error) + ")";
        return d;
    }
    return prepare_owned(s, hard, std::move(px));
}

SdlRenderer::Decoded SdlRenderer::prepare(SDL_Surface* surface, bool hard) {
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!copy) {
        Decoded d;
        d.error = std::string("cannot convert the image (") + SDL_GetError() + ")";
        return d;
    }
    return prepare_owned(copy, hard);
}

// The surface becomes the image's own (a decoded file is ARGB8888 already: no copy is made).
SdlRenderer::Decoded SdlRenderer::prepare_owned(SDL_Surface* surface, bool hard, OwnedPixels owner) {
    Decoded d;
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
        d.full = surface;
        d.owner = std::move(owner);
    } else {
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
    if (hard) d.seen.assign(words * static_cast<std::size_t>(h), 0);  // the blitter has runs instead
    bool translucent = false;  // some alpha between 0 and 255
    SDL_LockSurface(d.full);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(d.full->pixels) + y * d.full->pitch);
        std::uint64_t* bits = &d.opaque[words * static_cast<std::size_t>(y)];
        std::uint64_t* seen = hard ? &d.seen[words * static_cast<std::size_t>(y)] : nullptr;
        for (int x = 0; x < w; ++x) {
            Uint32 a = row[x] >> 24;
            if (a != 0 && seen) seen[x / 64] |= std::uint64_t{1} << (x % 64);
            if (a == 255) bits[x / 64] |= std::uint64_t{1} << (x % 64);
            else if (a != 0) translucent = true;
        }
    }
    SDL_UnlockSurface(d.full);
    d.translucent = translucent;
    d.w = w;
    d.h = h;
    if (translucent && hard) {
        d.hard = threshold_alpha(d.full, 1);
        if (!d.hard) d.error = "cannot make its solid copy";
    }
    if (!hard) {
        // Done here, on the decoding thread, so that no image waits for its turn at full size.
        auto* px = static_cast<std::uint32_t*>(d.full->pixels);
        const int stride = d.full->pitch / 4;
        d.runs = soft::find_runs(px, w, h, stride);
        const std::size_t shown = soft::shown(d.runs);
        const std::size_t all = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        // A backdrop of a million pixels or more, a tenth or more of it see-through, keeps
        // only what shows: packed where it lies when its pixels are ours, and shrunk.
        if (all >= (std::size_t{1} << 20) && shown * 10 <= all * 9) {
            const std::size_t bytes = std::max<std::size_t>(shown, 1) * 4;
            if (d.owner && d.owner.get() == px) {
                soft::pack(px, stride, d.runs, px);
                if (void* smaller = std::realloc(px, bytes)) {
                    (void)d.owner.release();
                    d.owner.reset(static_cast<std::uint32_t*>(smaller));
                }
                d.packed = std::move(d.owner);
            } else {
                d.packed.reset(static_cast<std::uint32_t*>(std::malloc(bytes)));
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

// An image with translucent pixels has two textures, one for each way of drawing it; only the
// one drawn with is made, and the other, when it is first wanted, from the file again. So an
// image the game draws only one way is kept once. An image made from pixels in memory (no
// file) gets both at once.
bool SdlRenderer::make_textures(int id, Decoded d, bool blend) {
    Image& im = images_[static_cast<std::size_t>(id)];
    auto fail = [&](const std::string& why) {
        if (d.full) SDL_FreeSurface(d.full);
        if (d.hard) SDL_FreeSurface(d.hard);
        if (!im.path.empty()) std::fprintf(stderr, "quillmoor: %s: %s\n", im.path.c_str(), why.c_str());
        if (!im.full && !im.solid) im.failed = true;
        return false;
    };
    if (!d.error.empty() || (!d.full && !d.is_packed)) return fail(d.error.empty() ? "cannot load image" : d.error);
    im.w = d.w;
    im.h = d.h;
    if (im.opaque.empty()) {
        im.opaque = std::move(d.opaque);
        im.seen = std::move(d.seen);
    }
    im.translucent = d.translucent;
    if (soft_) {
        if (!im.on_cpu) {
            im.runs = std::move(d.runs);
            im.packed = std::move(d.packed);
            im.pixels = d.full;  // null when packed
            im.owner = std::move(d.owner);
            im.on_cpu = true;
        } else if (d.full) {
            SDL_FreeSurface(d.full);
        }
        if (d.hard) SDL_FreeSurface(d.hard);
        return true;
    }
    auto make = [&](SDL_Surface* s) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
        if (t) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        }
        return t;
    };
    const bool both = im.path.empty();
    if (!im.translucent) {
        if (!im.full) im.full = im.solid = make(d.full);
    } else {
        if ((blend || both) && !im.full) im.full = make(d.full);
        if ((!blend || both) && !im.solid) im.solid = make(d.hard);
    }
    if ((blend || both) && !im.full) return fail(std::string("cannot make a texture (") + SDL_GetError() + ")");
    if ((!blend || both) && !im.solid) return fail(std::string("cannot make a texture (") + SDL_GetError() + ")");
    SDL_FreeSurface(d.full);
    if (d.hard) SDL_FreeSurface(d.hard);
    return true;
}

bool SdlRenderer::ensure(int id, bool blend) {
    Image& im = images_[static_cast<std::size_t>(id)];
    if (im.failed) return false;
    if (soft_ ? im.on_cpu : (blend ? im.full : im.solid) != nullptr) return true;
    Decoded d;
    bool have = false;
    {
        std::unique_lock<std::mutex> lock(decode_mutex_);
        if (decoding_ == id) decode_cv_.wait(lock, [&] { return decoded_.count(id) > 0; });
        auto it = decoded_.find(id);
        if (it != decoded_.end()) {
            d = std::move(it->second);
            decoded_.erase(it);
            have = true;
        } else {
            auto q = std::find_if(decode_queue_.begin(), decode_queue_.end(), [id](const auto& e) { return e.first == id; });
            if (q != decode_queue_.end()) decode_queue_.erase(q);
        }
    }
    if (!have) d = decode(im.path, !soft_);
    return make_textures(id, std::move(d), blend);
}

void SdlRenderer::upload_decoded(double budget_ms) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const double per_ms = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000;
    while (static_cast<double>(SDL_GetPerformanceCounter() - start) / per_ms < budget_ms) {
        int id = -1;
        Decoded d;
        {
            std::lock_guard<std::mutex> lock(decode_mutex_);
            if (decoded_.empty()) return;
            auto it = decoded_.begin();
            id = it->first;
            d = std::move(it->second);
            decoded_.erase(it);
        }
        make_textures(id, std::move(d), false);  // most drawing is without blending
    }
}

void SdlRenderer::release_image(int id) {
    Image* im = find(id);
    if (!im || im->path.empty() || im->failed) return;  // an image from memory has no file to come back from
    {
        std::lock_guard<std::mutex> lock(decode_mutex_);
        auto q = std::find_if(decode_queue_.begin(), decode_queue_.end(), [id](const auto& e) { return e.first == id; });
        if (q != decode_queue_.end()) decode_queue_.erase(q);
        auto it = decoded_.find(id);
        if (it != decoded_.end()) {
            if (it->second.full) SDL_FreeSurface(it->second.full);
            if (it->second.hard) SDL_FreeSurface(it->second.hard);
            decoded_.erase(it);
        }
        // One being decoded now lands in decoded_ and is made when its turn comes.
    }
    if (im->solid && im->solid != im->full) SDL_DestroyTexture(im->solid);
    if (im->full) SDL_DestroyTexture(im->full);
    if (im->pixels) SDL_FreeSurface(im->pixels);
    const std::string path = im->path;
    const int w = im->w, h = im->h;
    *im = Image{};
    im->path = path;
    im->w = w;
    im->h = h;
}

std::size_t SdlRenderer::image_bytes() const {
    std::size_t n = 0;
    for (const Image& im : images_) {
        const std::size_t all = static_cast<std::size_t>(im.w) * static_cast<std::size_t>(im.h) * 4;
        if (im.pixels) n += all;
        if (im.packed) n += soft::shown(im.runs) * 4;
        if (im.full) n += all;
        if (im.solid && im.solid != im.full) n += all;
    }
    return n;
}

void SdlRenderer::wait_for_images() {
    {
        std::unique_lock<std::mutex> lock(decode_mutex_);
        decode_cv_.wait(lock, [this] { return decode_queue_.empty() && decoding_ < 0; });
    }
    upload_decoded(1e9);
}

int SdlRenderer::add_image(SDL_Surface* surface) {
    if (!surface || (!renderer_ && !soft_)) return -1;
    Decoded d = prepare(surface, !soft_);
    images_.push_back(Image{});
    int id = static_cast<int>(images_.size()) - 1;
    if (!make_textures(id, std::move(d), false)) {
        images_.pop_back();
        return -1;
    }
    return id;
}

// Over a rectangle of a one-bit-a-pixel mask: whether every bit is set (every), or any is.
static bool mask_rect(const std::vector<std::uint64_t>& mask, int w, int sx, int sy, int sw, int sh, bool every) {
    const std::size_t words = (static_cast<std::size_t>(w) + 63) / 64;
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
    return every;
}

bool SdlRenderer::opaque_rect(const Image& im, int sx, int sy, int sw, int sh) {
    return mask_rect(im.opaque, im.w, sx, sy, sw, sh, true);
}

// Whether any pixel of the rectangle is not fully transparent.
bool SdlRenderer::seen_rect(const Image& im, int sx, int sy, int sw, int sh) {
    return mask_rect(im.seen, im.w, sx, sy, sw, sh, false);
}

// A large unscaled copy with some transparency (the backdrops, whose skies and gaps are
// see-through): cut into cells of 64 x 32 pixels, runs of fully transparent cells are left
// out, runs of fully opaque ones copied without blending (when drawn at full alpha), the rest
// blended. Every pixel ends as it would from the one copy.
void SdlRenderer::copy_by_cells(const Image& im, SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& d, bool full_alpha) {
    constexpr int kCellW = 64, kCellH = 32;
    enum { empty, opaque, mixed };
    auto kind = [&](int x, int y, int w, int h) {
        if (!seen_rect(im, src.x + x, src.y + y, w, h)) return empty;
        return full_alpha && opaque_rect(im, src.x + x, src.y + y, w, h) ? opaque : mixed;
    };
    // The runs never overlap, so all the copies go first and the blends after: a software
    // renderer sets up its blitter again whenever the blend mode changes.
    runs_[0].clear();
    runs_[1].clear();
    for (int y = 0; y < src.h; y += kCellH) {
        const int ch = std::min(kCellH, src.h - y);
        int x = 0;
        while (x < src.w) {
            const int k = kind(x, y, std::min(kCellW, src.w - x), ch);
            int end = std::min(src.w, x + kCellW);
            while (end < src.w && kind(end, y, std::min(kCellW, src.w - end), ch) == k) end = std::min(src.w, end + kCellW);
            if (k != empty) runs_[k == opaque ? 0 : 1].push_back(SDL_Rect{x, y, end - x, ch});
            x = end;
        }
    }
    for (int pass = 0; pass < 2; ++pass) {
        if (runs_[pass].empty()) continue;
        SDL_SetTextureBlendMode(tex, pass == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        for (const SDL_Rect& r : runs_[pass]) {
            SDL_Rect s{src.x + r.x, src.y + r.y, r.w, r.h}, t{d.x + r.x, d.y + r.y, r.w, r.h};
            SDL_RenderCopy(renderer_, tex, &s, &t);
        }
    }
}

bool SdlRenderer::part_opaque(Image& im, int sx, int sy, int sw, int sh) {
    std::uint64_t key = static_cast<std::uint64_t>(sx) | static_cast<std::uint64_t>(sy) << 16 |
                        static_cast<std::uint64_t>(sw) << 32 | static_cast<std::uint64_t>(sh) << 48;
    auto it = im.opaque_parts.find(key);
    if (it != im.opaque_parts.end()) return it->second;
    bool all = opaque_rect(im, sx, sy, sw, sh);
    im.opaque_parts.emplace(key, all);
    return all;
}

SdlRenderer::Image* SdlRenderer::find(int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= images_.size()) return nullptr;
    return &images_[static_cast<std::size_t>(id)];
}

const SdlRenderer::Image* SdlRenderer::find(int id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= images_.size()) return nullptr;
    return &images_[static_cast<std::size_t>(id)];
}

bool SdlRenderer::image_size(int image, int& w, int& h) const {
    const Image* im = find(image);
    if (!im) return false;
    w = im->w;
    h = im->h;
    return true;
}

// ---- the frame ----------------------------------------------------------------------------

soft::Pixels SdlRenderer::pixels_of(SDL_Surface* s) {
    if (!s) return {};
    return soft::Pixels{static_cast<std::uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4};
}

soft::Pixels SdlRenderer::soft_target() {
    SDL_Surface* t = in_view_image_ ? soft_view_ : in_frame_image_ ? soft_frame_ : soft_out_;
    soft::Pixels p = pixels_of(t);
    if (clear_pending_ && !in_view_image_) {
        clear_pending_ = false;
        soft::fill(p, soft::Rect{0, 0, p.w, p.h}, soft::Tint{0, 0, 0, 255}, soft::Mode::solid);
    }
    if (t && t == skip_target_ && skip_.size() == static_cast<std::size_t>(p.h)) p.skip = skip_.data();
    return p;
}

void SdlRenderer::hide_rows(const std::vector<std::pair<double, double>>& bands) {
    skip_target_ = nullptr;
    if (!soft_ || !heed_hidden_rows || bands.empty() || (recording_ && !drawing_)) return;
    SDL_Surface* t = in_view_image_ ? soft_view_ : in_frame_image_ ? soft_frame_ : soft_out_;
    if (!t) return;
    skip_.assign(static_cast<std::size_t>(t->h), 0);
    // Scaled, a row at a band's edge may come from the row beyond it: those stay drawn.
    const int trim = std::abs(t_.sy - 1) < 1e-9 ? 0 : 1;
    bool any = false;
    for (const auto& [a, b] : bands) {
        int y0 = std::max(0, snap(t_.y(a)) + trim), y1 = std::min(t->h, snap(t_.y(b)) - trim);
        for (int y = y0; y < y1; ++y) skip_[static_cast<std::size_t>(y)] = 1;
        any = any || y1 > y0;
        rows_hidden_ += static_cast<std::size_t>(std::max(0, y1 - y0));
    }
    if (any) skip_target_ = t;
}

const std::vector<std::uint8_t>* SdlRenderer::opaque_rows(int id) {
    Image* im = find(id);
    if (!soft_ || !im || im->opaque.empty()) return nullptr;
    if (im->full_rows.empty()) {
        im->full_rows.assign(static_cast<std::size_t>(im->h), 0);
        for (int y = 0; y < im->h; ++y) im->full_rows[static_cast<std::size_t>(y)] = opaque_rect(*im, 0, y, im->w, 1);
    }
    return &im->full_rows;
}

// The frame starts black, but a first drawing that covers every pixel opaque (a room's sky,
// a menu's stretched view) makes that clear needless: it waits for the first drawing, which
// may drop it.
bool SdlRenderer::covers_frame(int x, int y, int w, int h) const {
    if (!clear_pending_ || in_view_image_) return false;
    SDL_Surface* t = in_frame_image_ ? soft_frame_ : soft_out_;
    return t && x <= 0 && y <= 0 && x + w >= t->w && y + h >= t->h;
}

// An ARGB8888 surface as the blitter's image.
static soft::Image surface_image(SDL_Surface* s, const soft::Runs* runs, bool translucent) {
    soft::Image i;
    i.px = static_cast<const std::uint32_t*>(s->pixels);
    i.w = s->w;
    i.h = s->h;
    i.stride = s->pitch / 4;
    i.runs = runs;
    i.translucent = translucent;
    return i;
}

soft::Image SdlRenderer::soft_image(const Image& im) const {
    if (!im.on_cpu) return {};
    if (im.pixels) return surface_image(im.pixels, &im.runs, im.translucent);
    soft::Image i;
    i.packed = im.packed.get();
    i.w = im.w;
    i.h = im.h;
    i.runs = &im.runs;
    i.translucent = im.translucent;
    return i;
}

// A surface the blitter draws into (null when it cannot be made).
static SDL_Surface* canvas(SDL_Surface* old, int w, int h) {
    if (old && old->w == w && old->h == h) return old;
    if (old) SDL_FreeSurface(old);
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
}

void SdlRenderer::output_size(int& w, int& h) const {
    w = h = 0;
    if (soft_) {
        if (soft_out_) w = soft_out_->w, h = soft_out_->h;
        return;
    }
    if (output_) SDL_QueryTexture(output_, nullptr, nullptr, &w, &h);
    else SDL_GetRendererOutputSize(renderer_, &w, &h);
}

void SdlRenderer::begin_frame(const FramePlan& plan) {
    upload_decoded(1.5);  // ms a frame for images decoded since the last
    int ow = 0, oh = 0;
    output_size(ow, oh);
    in_frame_image_ = plan.frame_image && plan.image_w > 0 && plan.image_h > 0;
    if (soft_ && in_frame_image_) {
        soft_frame_ = canvas(soft_frame_, plan.image_w, plan.image_h);
        frame_w_ = plan.image_w;
        frame_h_ = plan.image_h;
        if (!soft_frame_) in_frame_image_ = false;
    } else if (in_frame_image_ && (!frame_ || frame_w_ != plan.image_w || frame_h_ != plan.image_h)) {
        if (frame_) SDL_DestroyTexture(frame_);
        frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   plan.image_w, plan.image_h);
        frame_w_ = plan.image_w;
        frame_h_ = plan.image_h;
        if (frame_) {
            SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
            // Smooth where the GPU does it for free; a software renderer would spend a third
            // of its frame on it.
            SDL_SetTextureScaleMode(frame_, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        } else {
            std::fprintf(stderr, "quillmoor: cannot make the frame image (%s); drawing straight\n",
                         SDL_GetError());
        }
    }
    if (in_frame_image_ && !frame_ && !soft_) in_frame_image_ = false;
    if (in_frame_image_) {
        if (!soft_) SDL_SetRenderTarget(renderer_, frame_);
        target_w_ = frame_w_;
        target_h_ = frame_h_;
        out_sx_ = out_sy_ = 1;
    } else {
        if (!soft_) SDL_SetRenderTarget(renderer_, output_);
        target_w_ = ow;
        target_h_ = oh;
        // The engine lays out in window units; a high-DPI output has more pixels.
        out_sx_ = plan.window_w > 0 ? static_cast<double>(ow) / plan.window_w : 1;
        out_sy_ = plan.window_h > 0 ? static_cast<double>(oh) / plan.window_h : 1;
    }
    in_view_image_ = recording_ = false;
    drawing_ = true;
    views_planned_ = plan.views;
    view_index_ = 0;
    skip_target_ = nullptr;
    rows_hidden_ = 0;
    set_transform(Transform{});
    if (soft_) {
        clear_pending_ = true;
        return;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

// Scaling every image on its own costs a software renderer many times an unscaled copy. So
// a view that magnifies is drawn at its world's size and stretched into the target once. To
// the eye nothing changes: images are scaled without smoothing either way. Pixels differ only
// in where an edge falls: images land on whole world pixels before the stretch (up to one
// world pixel's worth of screen pixels from where they would land straight), turned images
// and lines are rasterised at world pixels, and text drawn in the world is rasterised at its
// world size (the overlay, with the HUD's and the menus' text, is drawn straight at the
// target's size as before).
//
// Of two views (the menus' camera over the room's), the second covers the first wherever it
// draws. Its calls are kept and drawn into an image cleared to transparent (which gives the
// same colours as black: blending onto either adds nothing); when that image is opaque all
// over (see view_image_covered), the first view is never drawn. Otherwise both are drawn as
// they are, in order.
bool SdlRenderer::start_view_image(double world_w, double world_h, bool clear_transparent) {
    if (!(world_w >= 1) || !(world_h >= 1) || world_w > 16384 || world_h > 16384) return false;
    int iw = static_cast<int>(std::ceil(world_w - 1e-6)), ih = static_cast<int>(std::ceil(world_h - 1e-6));
    if (soft_) {
        soft_view_ = canvas(soft_view_, iw, ih);
        view_w_ = iw;
        view_h_ = ih;
        if (!soft_view_) return false;
        if (clear_transparent) std::memset(soft_view_->pixels, 0, static_cast<std::size_t>(soft_view_->pitch) * static_cast<std::size_t>(ih));
        else soft::fill(pixels_of(soft_view_), soft::Rect{0, 0, iw, ih}, soft::Tint{0, 0, 0, 255}, soft::Mode::solid);
    } else if (!make_view_target(iw, ih, clear_transparent)) {
        return false;
    }
    view_kx_ = t_.sx;
    view_ky_ = t_.sy;
    t_ = Transform{1, 1, t_.ox / view_kx_, t_.oy / view_ky_};
    in_view_image_ = true;
    return true;
}

// The GPU's view image: made (or kept) at iw x ih, the target from now on, cleared.
bool SdlRenderer::make_view_target(int iw, int ih, bool clear_transparent) {
    if (!view_ || view_w_ != iw || view_h_ != ih) {
        if (view_) SDL_DestroyTexture(view_);
        view_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, iw, ih);
        view_w_ = iw;
        view_h_ = ih;
        if (!view_) return false;
        SDL_SetTextureBlendMode(view_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(view_, SDL_ScaleModeNearest);
    }
    if (SDL_SetRenderTarget(renderer_, view_) != 0) {
        SDL_SetRenderTarget(renderer_, current_target());
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, clear_transparent ? 0 : 255);
    SDL_RenderClear(renderer_);
    return true;
}

void SdlRenderer::stretch_view_image() {
    in_view_image_ = false;
    SDL_Rect src{0, 0, view_w_, view_h_};
    SDL_Rect d{0, 0, static_cast<int>(std::lround(view_w_ * view_kx_)), static_cast<int>(std::lround(view_h_ * view_ky_))};
    if (soft_) {
        if (covers_frame(d.x, d.y, d.w, d.h)) clear_pending_ = false;
        soft::stretch(soft_target(), pixels_of(soft_view_), soft::Rect{d.x, d.y, d.w, d.h});
        return;
    }
    SDL_SetRenderTarget(renderer_, current_target());
    SDL_RenderCopy(renderer_, view_, &src, &d);
}

bool SdlRenderer::view_image_covered() {
    if (soft_) return soft_view_ && soft::all_alpha_at_least(pixels_of(soft_view_), 0xF8);
    coverage_.resize(static_cast<std::size_t>(view_w_) * static_cast<std::size_t>(view_h_));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, coverage_.data(), view_w_ * 4) != 0)
        return false;
    // Nearly opaque counts: through alpha 248 the view below would add at most 3% of its
    // colour (the menus' water over the pond's bottom edge), which no eye tells apart.
    for (Uint32 px : coverage_)
        if (px < 0xF8000000u) return false;
    return true;
}

void SdlRenderer::replay(const ViewCalls& v, bool as_image) {
    set_transform(v.t);
    if (as_image && t_.sx > 1.001 && t_.sy > 1.001) start_view_image(v.w, v.h, false);
    for (const Call& c : v.calls) {
        switch (c.kind) {
            case Call::image:
                image(c.part, c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.v[5], c.v[6], c.color, c.alpha, c.blend);
                break;
            case Call::rect: rect(c.v[0], c.v[1], c.v[2], c.v[3], c.color, c.alpha, c.flag, c.blend); break;
            case Call::line: line(c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.color, c.alpha, c.blend); break;
            case Call::text_line:
                text_line(c.font, c.v[0], c.v[1], c.text, c.v[2], c.v[3], c.color, c.alpha, c.blend);
                break;
        }
    }
    if (in_view_image_) stretch_view_image();
}

void SdlRenderer::begin_view(const Transform& t, double world_w, double world_h) {
    set_transform(t);
    int slot = view_index_++;
    if (!software_) return;
    if (views_planned_ == 2 && slot < 2) {
        ViewCalls& v = views_[slot];
        v.t = t;
        v.w = world_w;
        v.h = world_h;
        v.calls.clear();
        recording_ = true;
        drawing_ = slot == 1;
        if (slot == 0) return;
        if (t_.sx >= 0.999 && t_.sy >= 0.999 && start_view_image(world_w, world_h, true)) return;
        // A view that shrinks its world is drawn straight, over the first.
        recording_ = false;
        replay(views_[0], true);
        set_transform(t);
        return;
    }
    if (t_.sx > 1.001 && t_.sy > 1.001) start_view_image(world_w, world_h, false);
}

void SdlRenderer::end_view() {
    if (!software_) return;
    if (recording_) {
        recording_ = false;
        drawing_ = true;
        if (view_index_ == 1) return;  // the first of two: kept for later
        if (view_image_covered()) {
            stretch_view_image();
            return;
        }
        in_view_image_ = false;
        if (!soft_) SDL_SetRenderTarget(renderer_, current_target());
        replay(views_[0], true);
        replay(views_[1], false);
        return;
    }
    if (in_view_image_) stretch_view_image();
}

void SdlRenderer::set_transform(const Transform& t) {
    t_.sx = t.sx * out_sx_;
    t_.sy = t.sy * out_sy_;
    t_.ox = t.ox * out_sx_;
    t_.oy = t.oy * out_sy_;
}

void SdlRenderer::end_frame() {
    if (soft_ && clear_pending_) soft_target();  // a frame that drew nothing is black
    if (!in_frame_image_) return;
    in_frame_image_ = false;
    // The frame image fills as much of the output as its shape allows, centred; the bars
    // left over stay black.
    if (!soft_) SDL_SetRenderTarget(renderer_, output_);  // before its size: SDL's is the target's
    int ow = 0, oh = 0;
    output_size(ow, oh);
    if (soft_) {
        soft::Pixels out = pixels_of(soft_out_);
        Letterbox b = letterbox(ow, oh, frame_w_, frame_h_);
        soft::fill(out, soft::Rect{0, 0, ow, b.y}, soft::Tint{0, 0, 0, 255}, soft::Mode::solid);
        soft::fill(out, soft::Rect{0, b.y + b.h, ow, oh - b.y - b.h}, soft::Tint{0, 0, 0, 255}, soft::Mode::solid);
        soft::fill(out, soft::Rect{0, b.y, b.x, b.h}, soft::Tint{0, 0, 0, 255}, soft::Mode::solid);
        soft::fill(out, soft::Rect{b.x + b.w, b.y, ow - b.x - b.w, b.h}, soft::Tint{0, 0, 0, 255}, soft::Mode::solid);
        soft::stretch(out, pixels_of(soft_frame_), soft::Rect{b.x, b.y, b.w, b.h});
        target_w_ = ow;
        target_h_ = oh;
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    Letterbox b = letterbox(ow, oh, frame_w_, frame_h_);
    SDL_Rect d{b.x, b.y, b.w, b.h};
    SDL_RenderCopy(renderer_, frame_, nullptr, &d);
    target_w_ = ow;
    target_h_ = oh;
}

// ---- drawing ------------------------------------------------------------------------------

void SdlRenderer::image(const ImagePart& part, double x, double y, double ox, double oy,
                        double xscale, double yscale, double angle, Color color, double alpha,
                        bool blend) {
    if (recording_) {
        Call c;
        c.kind = Call::image;
        c.part = part;
        c.v[0] = x, c.v[1] = y, c.v[2] = ox, c.v[3] = oy, c.v[4] = xscale, c.v[5] = yscale, c.v[6] = angle;
        c.color = color, c.alpha = alpha, c.blend = blend;
        views_[view_index_ - 1].calls.push_back(std::move(c));
        if (!drawing_) return;
    }
    Image* im = find(part.image);
    if (!im || !ensure(part.image, blend)) return;
    // A part reaching outside the image keeps its origin where it was.
    int sx0 = std::max(part.sx, 0), sy0 = std::max(part.sy, 0);
    int sx1 = std::min(part.sx + part.sw, im->w), sy1 = std::min(part.sy + part.sh, im->h);
    if (sx1 <= sx0 || sy1 <= sy0) return;
    ox -= sx0 - part.sx;
    oy -= sy0 - part.sy;
    int sw = sx1 - sx0, sh = sy1 - sy0;

    double kx = xscale * t_.sx, ky = yscale * t_.sy;
    if (!(kx != 0) || !(ky != 0) || !std::isfinite(kx) || !std::isfinite(ky)) return;
    double ax = std::abs(kx), ay = std::abs(ky);
    double X = t_.x(x), Y = t_.y(y);
    // Part pixel u lands at X + (u - ox) * kx: a negative scale mirrors about the origin.
    double left = kx > 0 ? X - ox * ax : X - (sw - ox) * ax;
    double top = ky > 0 ? Y - oy * ay : Y - (sh - oy) * ay;
    int flip = (kx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (ky < 0 ? SDL_FLIP_VERTICAL : 0);

    Uint8 a = blend ? alpha_byte(alpha) : 255;
    if (soft_) {
        // Drawn straight from the image's pixels; the blitter clips to the target itself.
        const soft::Image si = soft_image(*im);
        const soft::Tint tint{color.r, color.g, color.b, a};
        const soft::Mode mode = blend ? soft::Mode::blend : soft::Mode::solid;
        const soft::Rect s{sx0, sy0, sw, sh};
        if (no_turn(angle)) {
            int l = snap(left), t = snap(top);
            soft::Rect d{l, t, snap(left + sw * ax) - l, snap(top + sh * ay) - t};
            bool opaque = a == 255 && part_opaque(*im, sx0, sy0, sw, sh);
            soft::blit(soft_target(), si, s, d, kx < 0, ky < 0, tint, mode, opaque);
        } else {
            // The game turns counter-clockwise, the blitter clockwise.
            soft::blit_turned(soft_target(), si, s, left, top, sw * ax, sh * ay, X - left, Y - top, -angle,
                              kx < 0, ky < 0, tint, mode);
        }
        return;
    }
    SDL_Texture* tex = blend ? im->full : im->solid;
    SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(tex, a);
    SDL_Rect src{sx0, sy0, sw, sh};
    if (no_turn(angle)) {
        int l = snap(left), t = snap(top);
        SDL_Rect d{l, t, snap(left + sw * ax) - l, snap(top + sh * ay) - t};
        if (d.w <= 0 || d.h <= 0) return;
        int tw = in_view_image_ ? view_w_ : target_w_, th = in_view_image_ ? view_h_ : target_h_;
        bool clipped = false;
        if (software_ && flip == 0 && (d.x < 0 || d.y < 0 || d.x + d.w > tw || d.y + d.h > th)) {
            // A software renderer scales a copy that crosses the target's edge through an
            // image of its whole size: only the part pixels that can show are copied here
            // (which also lets a part whose visible pixels are opaque go without blending).
            clipped = true;
            int u0 = std::max(0, static_cast<int>(std::floor(-left / ax)));
            int u1 = std::min(sw, static_cast<int>(std::ceil((tw - left) / ax)) + 1);
            int v0 = std::max(0, static_cast<int>(std::floor(-top / ay)));
            int v1 = std::min(sh, static_cast<int>(std::ceil((th - top) / ay)) + 1);
            if (u1 <= u0 || v1 <= v0) return;
            src = SDL_Rect{sx0 + u0, sy0 + v0, u1 - u0, v1 - v0};
            int l2 = snap(left + u0 * ax), t2 = snap(top + v0 * ay);
            d = SDL_Rect{l2, t2, snap(left + u1 * ax) - l2, snap(top + v1 * ay) - t2};
            if (d.w <= 0 || d.h <= 0) return;
        }
        bool copy = a == 255 && (clipped ? opaque_rect(*im, src.x, src.y, src.w, src.h)
                                         : part_opaque(*im, src.x, src.y, src.w, src.h));
        if (!copy && software_ && flip == 0 && d.w == src.w && d.h == src.h && src.w * src.h >= 64 * 64) {
            copy_by_cells(*im, tex, src, d, a == 255);
            return;
        }
        SDL_SetTextureBlendMode(tex, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (flip == 0) SDL_RenderCopy(renderer_, tex, &src, &d);
        else SDL_RenderCopyEx(renderer_, tex, &src, &d, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    } else {
        SDL_FRect d{static_cast<float>(left), static_cast<float>(top), static_cast<float>(sw * ax),
                    static_cast<float>(sh * ay)};
        SDL_FPoint c{static_cast<float>(X - left), static_cast<float>(Y - top)};
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);  // the corners it leaves stay
        // The game turns counter-clockwise, SDL clockwise.
        SDL_RenderCopyExF(renderer_, tex, &src, &d, -angle, &c, static_cast<SDL_RendererFlip>(flip));
    }
}

void SdlRenderer::set_draw(Color c, double alpha, bool blend) {
    // Blending a fully opaque colour gives the colour: the same as not blending, for less work.
    if (soft_) {
        draw_tint_ = soft::Tint{c.r, c.g, c.b, blend ? alpha_byte(alpha) : Uint8{255}};
        draw_mode_ = blend && alpha_byte(alpha) < 255 ? soft::Mode::blend : soft::Mode::solid;
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, blend && alpha_byte(alpha) < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, blend ? alpha_byte(alpha) : 255);
}

void SdlRenderer::fill(int x0, int y0, int x1, int y1) {
    if (x1 <= x0 || y1 <= y0) return;
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    if (soft_) {
        if (draw_tint_.a == 255 && covers_frame(r.x, r.y, r.w, r.h)) clear_pending_ = false;
        soft::fill(soft_target(), soft::Rect{r.x, r.y, r.w, r.h}, draw_tint_, draw_mode_);
        return;
    }
    SDL_RenderFillRect(renderer_, &r);
}

void SdlRenderer::rect(double x1, double y1, double x2, double y2, Color color, double alpha,
                       bool outline, bool blend) {
    if (blend && !(alpha > 0)) return;
    if (recording_) {
        Call c;
        c.kind = Call::rect;
        c.v[0] = x1, c.v[1] = y1, c.v[2] = x2, c.v[3] = y2;
        c.color = color, c.alpha = alpha, c.flag = outline, c.blend = blend;
        views_[view_index_ - 1].calls.push_back(std::move(c));
        if (!drawing_) return;
    }
    double ax0 = t_.x(x1), ax1 = t_.x(x2), ay0 = t_.y(y1), ay1 = t_.y(y2);
    if (ax1 < ax0) std::swap(ax0, ax1);
    if (ay1 < ay0) std::swap(ay0, ay1);
    int X0 = snap(ax0), X1 = snap(ax1), Y0 = snap(ay0), Y1 = snap(ay1);
    set_draw(color, alpha, blend);
    if (!outline) {
        fill(X0, Y0, X1, Y1);
        return;
    }
    // A border one game pixel wide, inside the rectangle; no pixel is drawn twice.
    int bw = std::max(1, static_cast<int>(std::lround(std::abs(t_.sx))));
    int bh = std::max(1, static_cast<int>(std::lround(std::abs(t_.sy))));
    if (X1 - X0 <= 2 * bw || Y1 - Y0 <= 2 * bh) {
        fill(X0, Y0, X1, Y1);
        return;
    }
    fill(X0, Y0, X1, Y0 + bh);
    fill(X0, Y1 - bh, X1, Y1);
    fill(X0, Y0 + bh, X0 + bw, Y1 - bh);
    fill(X1 - bw, Y0 + bh, X1, Y1 - bh);
}

void SdlRenderer::line(double x1, double y1, double x2, double y2, double width, Color color,
                       double alpha, bool blend) {
    if (blend && !(alpha > 0)) return;
    if (recording_) {
        Call c;
        c.kind = Call::line;
        c.v[0] = x1, c.v[1] = y1, c.v[2] = x2, c.v[3] = y2, c.v[4] = width;
        c.color = color, c.alpha = alpha, c.blend = blend;
        views_[view_index_ - 1].calls.push_back(std::move(c));
        if (!drawing_) return;
    }
    // A line runs through the centres of the game pixels it names.
    double X1 = t_.x(x1 + 0.5), Y1 = t_.y(y1 + 0.5), X2 = t_.x(x2 + 0.5), Y2 = t_.y(y2 + 0.5);
    double w = std::max(1.0, std::abs(width) * (std::abs(t_.sx) + std::abs(t_.sy)) / 2);
    if (!std::isfinite(X1 + Y1 + X2 + Y2 + w)) return;
    double dx = X2 - X1, dy = Y2 - Y1, len = std::hypot(dx, dy);
    double nx, ny, ex = 0, ey = 0;
    if (len < 1e-6) {  // a dot: a square of the line's width
        nx = 0;
        ny = w / 2;
        ex = w / 2;
    } else {
        nx = -dy / len * w / 2;
        ny = dx / len * w / 2;
    }
    SDL_Color c{color.r, color.g, color.b, blend ? alpha_byte(alpha) : Uint8{255}};
    auto v = [&](double px, double py) {
        return SDL_Vertex{{static_cast<float>(px), static_cast<float>(py)}, c, {0, 0}};
    };
    bool blended = blend && c.a < 255;
    SDL_Vertex quad[4] = {v(X1 - ex + nx, Y1 - ey + ny), v(X1 - ex - nx, Y1 - ey - ny),
                          v(X2 + ex - nx, Y2 + ey - ny), v(X2 + ex + nx, Y2 + ey + ny)};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    if (soft_) {
        const double qx[4] = {quad[0].position.x, quad[1].position.x, quad[2].position.x, quad[3].position.x};
        const double qy[4] = {quad[0].position.y, quad[1].position.y, quad[2].position.y, quad[3].position.y};
        soft::fill_quad(soft_target(), qx, qy, soft::Tint{c.r, c.g, c.b, c.a},
                        blended ? soft::Mode::blend : soft::Mode::solid);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, nullptr, quad, 4, idx, 6);
}

void SdlRenderer::text_line(FontId font, double x, double y, std::string_view text,
                            double xscale, double yscale, Color color, double alpha, bool blend) {
    if (!fonts_ || text.empty() || (blend && !(alpha > 0))) return;
    if (recording_) {
        Call c;
        c.kind = Call::text_line;
        c.font = font;
        c.v[0] = x, c.v[1] = y, c.v[2] = xscale, c.v[3] = yscale;
        c.text = std::string(text);
        c.color = color, c.alpha = alpha, c.blend = blend;
        views_[view_index_ - 1].calls.push_back(std::move(c));
        if (!drawing_) return;
    }
    double kx = xscale * t_.sx, ky = yscale * t_.sy;
    double ax = std::abs(kx), ay = std::abs(ky);
    if (!(ax > 0) || !(ay > 0) || !std::isfinite(ax) || !std::isfinite(ay)) return;
    // Rasterised at the size it appears, so the glyphs stay sharp at every scale.
    double want = fonts_->size(font) * ay;
    if (want > kMaxTextPx) return;
    int px = std::max(1, static_cast<int>(std::lround(want)));
    const TextCache::Line* l = text_.get(font, px, text, !blend);
    if (!l || !(soft_ ? l->surface != nullptr : l->texture != nullptr)) return;
    double stretch = ax / ay;
    double dw = std::abs(stretch - 1) < 0.01 ? l->w : l->w * stretch;
    double dh = l->h;
    double X = t_.x(x), Y = t_.y(y);
    double left = kx > 0 ? X : X - dw, top = ky > 0 ? Y : Y - dh;
    int lx = snap(left), ty = snap(top);
    SDL_Rect d{lx, ty, snap(left + dw) - lx, l->h};
    if (d.w <= 0 || d.h <= 0) return;
    int flip = (kx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (ky < 0 ? SDL_FLIP_VERTICAL : 0);
    SDL_Rect src{0, 0, l->w, l->h};
    auto copy = [&](const SDL_Rect& at, Color c) {
        if (soft_) {
            soft::blit(soft_target(), surface_image(l->surface, &l->runs, blend), soft::Rect{0, 0, l->w, l->h}, soft::Rect{at.x, at.y, at.w, at.h},
                       (flip & SDL_FLIP_HORIZONTAL) != 0, (flip & SDL_FLIP_VERTICAL) != 0,
                       soft::Tint{c.r, c.g, c.b, blend ? alpha_byte(alpha) : Uint8{255}},
                       blend ? soft::Mode::blend : soft::Mode::solid);
            return;
        }
        SDL_SetTextureColorMod(l->texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(l->texture, blend ? alpha_byte(alpha) : 255);
        if (flip == 0) SDL_RenderCopy(renderer_, l->texture, &src, &at);
        else SDL_RenderCopyEx(renderer_, l->texture, &src, &at, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    };
    // Light and coloured text gets a dark drop shadow of its own shape, so that it reads over
    // any part of the world; dark text (the HUD band's black) stays as it is.
    int off = static_cast<int>(std::lround(fonts_->shadow(font) * px));
    if (off > 0 && (color.r * 299 + color.g * 587 + color.b * 114) / 1000 > 60) {
        SDL_Rect s{d.x + off, d.y + off, d.w, d.h};
        copy(s, kTextShadow);
    }
    copy(d, color);
}

}  // namespace qm
