/*
 * Draws images, rectangles, quads and text by handing pixel views of SDL surfaces to the soft
 * blitter. A drawing method gets its destination from target(), which picks the view, frame or
 * output surface, carries out a postponed clear and attaches the hidden rows. start_target()
 * begins a frame by setting the clear as pending, and end_frame() settles it if nothing was drawn,
 * then scales the frame image onto the output when one is in use. Image pixels are handed over by
 * make() and stay in pixels_, indexed by image id, until drop() or the destructor frees them.
 */
#include "platform/sdl/cpu_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sdl/draw_geometry.hpp"

namespace qm {

using draw_geometry::alpha_byte;
using draw_geometry::snap;

namespace {

// The stride is counted in pixels, hence the pitch in bytes divided by 4. A null surface gives an
// empty view instead of a crash.
soft::Pixels pixels_of(SDL_Surface* s) {
    if (!s) return {};
    return soft::Pixels{static_cast<std::uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4};
}

// An ARGB8888 surface as the blitter's image.
soft::Image surface_image(SDL_Surface* s, const soft::Runs* runs, bool translucent) {
    soft::Image i;
    i.px = static_cast<const std::uint32_t*>(s->pixels);
    i.w = s->w;
    i.h = s->h;
    i.stride = s->pitch / 4;
    i.runs = runs;
    i.translucent = translucent;
    return i;
}

// A surface the blitter draws into (null when it cannot be made).
SDL_Surface* canvas(SDL_Surface* old, int w, int h) {
    // A surface of the right size comes back with its old contents, so the caller has to clear or
    // overwrite it. Otherwise the old one is freed before the new one is made: the caller must
    // store the result over its old pointer, even when it is null.
    if (old && old->w == w && old->h == h) return old;
    if (old) SDL_FreeSurface(old);
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
}

constexpr soft::Tint kBlackPixel{0, 0, 0, 255};

}  // namespace

CpuRenderer::CpuRenderer(SDL_Surface* output, const TtfFonts* fonts)
    : SdlRenderer(nullptr, fonts, ImageUse::blitter, true), out_(output) {}

CpuRenderer::~CpuRenderer() {
    text_.clear();
    // Surfaces go before the vector's own destruction releases each owner, since a surface may
    // point into pixels that the owner holds. out_ is left alone because it belongs to the caller.
    for (Pixels& p : pixels_)
        if (p.surface) SDL_FreeSurface(p.surface);
    if (frame_) SDL_FreeSurface(frame_);
    if (view_) SDL_FreeSurface(view_);
}

// ---- images -------------------------------------------------------------------------------

CpuRenderer::Pixels* CpuRenderer::pixels(int id) {
    // Growing the vector moves its entries, so a pointer from an earlier call must not be kept
    // across one that may grow it.
    if (pixels_.size() < images_.size()) pixels_.resize(images_.size());
    return &pixels_[static_cast<std::size_t>(id)];
}

bool CpuRenderer::ready(int id, bool /*blend*/) const {
    return static_cast<std::size_t>(id) < pixels_.size() &&
           pixels_[static_cast<std::size_t>(id)].made;
}

bool CpuRenderer::make(int id, DecodedImage d, bool /*blend*/) {
    Pixels& p = *pixels(id);
    // Takes over everything in d. The first call for an image stores its pixels; if they are
    // already there, the newly decoded surface is freed so that it does not leak. The hard surface
    // is freed either way, as one stored copy serves both blended and solid drawing.
    if (!p.made) {
        p.runs = std::move(d.runs);
        p.packed = std::move(d.packed);
        p.surface = d.full;  // null when packed
        p.owner = std::move(d.owner);
        p.made = true;
    } else if (d.full) {
        SDL_FreeSurface(d.full);
    }
    if (d.hard) SDL_FreeSurface(d.hard);
    return true;
}

void CpuRenderer::drop(int id) {
    Pixels& p = *pixels(id);
    // The surface is freed first, while the owner of its pixels still lives; resetting the entry
    // then releases the owner and clears made, so that make() can fill it again.
    if (p.surface) SDL_FreeSurface(p.surface);
    p = Pixels{};
}

std::size_t CpuRenderer::image_bytes() const {
    std::size_t n = 0;
    for (std::size_t id = 0; id < pixels_.size(); ++id) {
        const StoredImage& im = *images_.find(static_cast<int>(id));
        const Pixels& p = pixels_[id];
        // Four bytes a pixel: a 100 x 50 surface counts 20000. A packed image counts only the
        // pixels its runs show.
        if (p.surface) n += static_cast<std::size_t>(im.w) * static_cast<std::size_t>(im.h) * 4;
        if (p.packed) n += soft::shown(p.runs) * 4;
    }
    return n;
}

const std::vector<std::uint8_t>* CpuRenderer::opaque_rows(int id) {
    StoredImage* im = images_.find(id);
    if (!im || im->opaque.empty()) return nullptr;
    return &im->opaque_row_flags();
}

// The result borrows the runs and packed pixels from p, so it is valid only while that entry is
// neither dropped nor moved. An image not yet made gives an empty one.
soft::Image CpuRenderer::blitter_image(const StoredImage& im, const Pixels& p) const {
    if (!p.made) return {};
    if (p.surface) return surface_image(p.surface, &p.runs, im.translucent);
    soft::Image i;
    i.packed = p.packed.get();
    i.w = im.w;
    i.h = im.h;
    i.runs = &p.runs;
    i.translucent = im.translucent;
    return i;
}

// ---- the frame ----------------------------------------------------------------------------

SDL_Surface* CpuRenderer::target_surface() const {
    return in_view_image_ ? view_ : in_frame_image_ ? frame_ : out_;
}

soft::Pixels CpuRenderer::target() {
    SDL_Surface* t = target_surface();
    soft::Pixels p = pixels_of(t);
    // The clear belongs to the frame, not the view image, so it stays pending while a view image
    // is the target.
    if (clear_pending_ && !in_view_image_) {
        clear_pending_ = false;
        soft::fill(p, soft::Rect{0, 0, p.w, p.h}, kBlackPixel, soft::Mode::solid);
    }
    // Hidden rows apply only to the surface they were worked out for, and only while its height
    // still matches; skip_ is read by row, so a shorter list would be overrun.
    if (t && t == skip_target_ && skip_.size() == static_cast<std::size_t>(p.h))
        p.skip = skip_.data();
    return p;
}

void CpuRenderer::hide_rows(const std::vector<std::pair<double, double>>& bands) {
    // Each call replaces the bands of the one before, and a call with no bands lifts the hiding.
    skip_target_ = nullptr;
    if (!heed_hidden_rows || bands.empty() || recording_only()) return;
    SDL_Surface* t = target_surface();
    if (!t) return;
    skip_.assign(static_cast<std::size_t>(t->h), 0);
    // Scaled, a row at a band's edge may come from the row beyond it: those stay drawn.
    const int trim = std::abs(t_.sy - 1) < 1e-9 ? 0 : 1;
    bool any = false;
    for (const auto& [a, b] : bands) {
        // Edges that land on 15 and 30 hide rows 15 to 29 unscaled, but 16 to 28 when scaled.
        // Clamping to the surface keeps the writes to skip_ in range.
        int y0 = std::max(0, snap(t_.y(a)) + trim), y1 = std::min(t->h, snap(t_.y(b)) - trim);
        for (int y = y0; y < y1; ++y) skip_[static_cast<std::size_t>(y)] = 1;
        any = any || y1 > y0;
        rows_hidden_ += static_cast<std::size_t>(std::max(0, y1 - y0));
    }
    if (any) skip_target_ = t;
}

// The frame starts black, but a first drawing that covers every pixel opaque (a room's sky,
// a menu's stretched view) makes that clear needless: it waits for the first drawing, which
// may drop it.
bool CpuRenderer::covers_frame(int x, int y, int w, int h) const {
    if (!clear_pending_ || in_view_image_) return false;
    SDL_Surface* t = in_frame_image_ ? frame_ : out_;
    return t && x <= 0 && y <= 0 && x + w >= t->w && y + h >= t->h;
}

void CpuRenderer::output_size(int& w, int& h) const {
    w = h = 0;
    if (out_) w = out_->w, h = out_->h;
}

bool CpuRenderer::make_frame_image(int w, int h) {
    frame_ = canvas(frame_, w, h);
    frame_w_ = w;
    frame_h_ = h;
    return frame_ != nullptr;
}

void CpuRenderer::start_target() {
    skip_target_ = nullptr;
    rows_hidden_ = 0;
    clear_pending_ = true;
}

void CpuRenderer::end_frame() {
    // Has to run before in_frame_image_ is reset, or target() would clear the output instead of
    // the frame image.
    if (clear_pending_) target();  // a frame that drew nothing is black
    if (!in_frame_image_) return;
    in_frame_image_ = false;
    // The frame image fills as much of the output as its shape allows, centred; the bars
    // left over stay black.
    int ow = 0, oh = 0;
    output_size(ow, oh);
    soft::Pixels out = pixels_of(out_);
    Letterbox b = letterbox(ow, oh, frame_w_, frame_h_);
    // The four bars surround the picture without overlapping it. For a 1000 x 600 output and a box
    // of 800 x 600 at (100, 0), the top and bottom bars have height 0 and the side bars cover
    // columns 0 to 99 and 900 to 999.
    soft::fill(out, soft::Rect{0, 0, ow, b.y}, kBlackPixel, soft::Mode::solid);
    soft::fill(out, soft::Rect{0, b.y + b.h, ow, oh - b.y - b.h}, kBlackPixel, soft::Mode::solid);
    soft::fill(out, soft::Rect{0, b.y, b.x, b.h}, kBlackPixel, soft::Mode::solid);
    soft::fill(out, soft::Rect{b.x + b.w, b.y, ow - b.x - b.w, b.h}, kBlackPixel,
               soft::Mode::solid);
    soft::stretch(out, pixels_of(frame_), soft::Rect{b.x, b.y, b.w, b.h});
    target_w_ = ow;
    target_h_ = oh;
}

bool CpuRenderer::make_view_image(int iw, int ih, bool clear_transparent) {
    view_ = canvas(view_, iw, ih);
    view_w_ = iw;
    view_h_ = ih;
    if (!view_) return false;
    // Zero bytes are transparent black in ARGB8888, so the whole block, row padding included, can
    // be set at once. The other case needs alpha 255 and goes through the blitter.
    if (clear_transparent)
        std::memset(view_->pixels, 0,
                    static_cast<std::size_t>(view_->pitch) * static_cast<std::size_t>(ih));
    else
        soft::fill(pixels_of(view_), soft::Rect{0, 0, iw, ih}, kBlackPixel, soft::Mode::solid);
    return true;
}

void CpuRenderer::stretch_view_image(const SDL_Rect& d) {
    // Must come before target(), which would carry out the pending clear. in_view_image_ has to be
    // false by now, or target() would return the view image itself.
    if (covers_frame(d.x, d.y, d.w, d.h)) clear_pending_ = false;
    soft::stretch(target(), pixels_of(view_), soft::Rect{d.x, d.y, d.w, d.h});
}

bool CpuRenderer::view_image_covered() {
    return view_ && soft::all_alpha_at_least(pixels_of(view_), 0xF8);
}

// ---- drawing ------------------------------------------------------------------------------

void CpuRenderer::draw_image(int id, StoredImage& im, const Placed& p) {
    // Drawn straight from the image's pixels; the blitter clips to the target itself.
    const soft::Image si = blitter_image(im, *pixels(id));
    const soft::Tint tint{p.color.r, p.color.g, p.color.b, p.alpha};
    const soft::Mode mode = p.blend ? soft::Mode::blend : soft::Mode::solid;
    const soft::Rect s{p.sx, p.sy, p.sw, p.sh};
    if (!p.turned) {
        int l = snap(p.left), t = snap(p.top);
        // The size is the difference of two snapped edges, not a rounded size, so neighbouring
        // parts meet without gap or overlap. With left 10.4, width 5 and scale 1.5 the edges 10.4
        // and 17.9 snap to 10 and 18, giving 8 pixels; a part starting at 17.9 begins at 18.
        soft::Rect d{l, t, snap(p.left + p.sw * p.ax) - l, snap(p.top + p.sh * p.ay) - t};
        bool opaque = p.alpha == 255 && im.part_opaque(p.sx, p.sy, p.sw, p.sh);
        soft::blit(target(), si, s, d, p.flip_x, p.flip_y, tint, mode, opaque);
    } else {
        // The game turns counter-clockwise, the blitter clockwise.
        soft::blit_turned(target(), si, s, p.left, p.top, p.sw * p.ax, p.sh * p.ay, p.X - p.left,
                          p.Y - p.top, -p.angle, p.flip_x, p.flip_y, tint, mode);
    }
}

void CpuRenderer::set_draw(Color c, double alpha, bool blend) {
    // Blending a fully opaque colour gives the colour: the same as not blending, for less work.
    draw_tint_ = soft::Tint{c.r, c.g, c.b, blend ? alpha_byte(alpha) : Uint8{255}};
    // The test is on the rounded byte: alpha 0.5 becomes 128 and blends, while 0.999 becomes 255
    // and is drawn solid.
    draw_mode_ = blend && alpha_byte(alpha) < 255 ? soft::Mode::blend : soft::Mode::solid;
}

void CpuRenderer::fill(int x0, int y0, int x1, int y1) {
    if (x1 <= x0 || y1 <= y0) return;
    // A tint alpha of 255 implies solid mode, as set_draw() chooses blending only below 255, so
    // every covered pixel is overwritten and the clear can be dropped.
    if (draw_tint_.a == 255 && covers_frame(x0, y0, x1 - x0, y1 - y0)) clear_pending_ = false;
    soft::fill(target(), soft::Rect{x0, y0, x1 - x0, y1 - y0}, draw_tint_, draw_mode_);
}

void CpuRenderer::fill_quad(const SDL_Vertex quad[4], bool blended) {
    const double qx[4] = {quad[0].position.x, quad[1].position.x, quad[2].position.x,
                          quad[3].position.x};
    const double qy[4] = {quad[0].position.y, quad[1].position.y, quad[2].position.y,
                          quad[3].position.y};
    // The first corner's colour is used for the whole quad; the other three give only their
    // positions.
    const SDL_Color& c = quad[0].color;
    soft::fill_quad(target(), qx, qy, soft::Tint{c.r, c.g, c.b, c.a},
                    blended ? soft::Mode::blend : soft::Mode::solid);
}

void CpuRenderer::copy_text(const TextCache::Line& l, const SDL_Rect& at, bool flip_x, bool flip_y,
                            Color c, Uint8 alpha, bool blend) {
    // The line's surface is read without a null check, so has_text() must hold for it first.
    soft::blit(target(), surface_image(l.surface, &l.runs, blend), soft::Rect{0, 0, l.w, l.h},
               soft::Rect{at.x, at.y, at.w, at.h}, flip_x, flip_y, soft::Tint{c.r, c.g, c.b, alpha},
               blend ? soft::Mode::blend : soft::Mode::solid);
}

}  // namespace qm
