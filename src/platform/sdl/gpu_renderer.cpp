#include "platform/sdl/gpu_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/sdl/draw_geometry.hpp"

namespace qm {

using draw_geometry::alpha_byte;
using draw_geometry::snap;

namespace {

bool is_sdl_software(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
           (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SDL_RendererFlip flip_of(bool x, bool y) {
    return static_cast<SDL_RendererFlip>((x ? SDL_FLIP_HORIZONTAL : 0) |
                                         (y ? SDL_FLIP_VERTICAL : 0));
}

}  // namespace

GpuRenderer::GpuRenderer(SDL_Renderer* renderer, const TtfFonts* fonts)
    : SdlRenderer(renderer, fonts, ImageUse::textures, is_sdl_software(renderer)),
      renderer_(renderer),
      sdl_software_(is_sdl_software(renderer)) {}

GpuRenderer::~GpuRenderer() {
    text_.clear();
    for (Textures& t : textures_) {
        if (t.solid && t.solid != t.full) SDL_DestroyTexture(t.solid);
        if (t.full) SDL_DestroyTexture(t.full);
    }
    if (frame_) SDL_DestroyTexture(frame_);
    if (view_) SDL_DestroyTexture(view_);
}

// ---- images -------------------------------------------------------------------------------

GpuRenderer::Textures* GpuRenderer::textures(int id) {
    if (textures_.size() < images_.size()) textures_.resize(images_.size());
    return &textures_[static_cast<std::size_t>(id)];
}

bool GpuRenderer::ready(int id, bool blend) const {
    if (static_cast<std::size_t>(id) >= textures_.size()) return false;
    const Textures& t = textures_[static_cast<std::size_t>(id)];
    return (blend ? t.full : t.solid) != nullptr;
}

// Only the texture drawn with is made, and the other, when it is first wanted, from the file
// again. So an image the game draws only one way is kept once. An image made from pixels in
// memory (no file) gets both at once.
bool GpuRenderer::make(int id, DecodedImage d, bool blend) {
    StoredImage& im = *images_.find(id);
    Textures& t = *textures(id);
    auto texture_of = [&](SDL_Surface* s) {
        SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
        if (tex) {
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
        }
        return tex;
    };
    const bool both = im.path.empty();
    if (!im.translucent) {
        if (!t.full) t.full = t.solid = texture_of(d.full);
    } else {
        if ((blend || both) && !t.full) t.full = texture_of(d.full);
        if ((!blend || both) && !t.solid) t.solid = texture_of(d.hard);
    }
    if (((blend || both) && !t.full) || ((!blend || both) && !t.solid)) {
        images_.report(id, d, std::string("cannot make a texture (") + SDL_GetError() + ")");
        fail_unless_drawable(id);
        return false;
    }
    d.free_surfaces();
    return true;
}

void GpuRenderer::drop(int id) {
    Textures& t = *textures(id);
    if (t.solid && t.solid != t.full) SDL_DestroyTexture(t.solid);
    if (t.full) SDL_DestroyTexture(t.full);
    t = Textures{};
}

std::size_t GpuRenderer::image_bytes() const {
    std::size_t n = 0;
    for (std::size_t id = 0; id < textures_.size(); ++id) {
        const StoredImage& im = *images_.find(static_cast<int>(id));
        const Textures& t = textures_[id];
        const std::size_t all = static_cast<std::size_t>(im.w) * static_cast<std::size_t>(im.h) * 4;
        if (t.full) n += all;
        if (t.solid && t.solid != t.full) n += all;
    }
    return n;
}

// ---- the frame ----------------------------------------------------------------------------

void GpuRenderer::output_size(int& w, int& h) const {
    w = h = 0;
    if (output_)
        SDL_QueryTexture(output_, nullptr, nullptr, &w, &h);
    else
        SDL_GetRendererOutputSize(renderer_, &w, &h);
}

bool GpuRenderer::make_frame_image(int w, int h) {
    if (frame_ && frame_w_ == w && frame_h_ == h) return true;
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    frame_w_ = w;
    frame_h_ = h;
    if (!frame_) {
        std::fprintf(stderr, "quillmoor: cannot make the frame image (%s); drawing straight\n",
                     SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    // Smooth where the GPU does it for free; a software renderer would spend a third of its
    // frame on it.
    SDL_SetTextureScaleMode(frame_, sdl_software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return true;
}

void GpuRenderer::start_target() {
    SDL_SetRenderTarget(renderer_, current_target());
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void GpuRenderer::end_frame() {
    if (!in_frame_image_) return;
    in_frame_image_ = false;
    // The frame image fills as much of the output as its shape allows, centred; the bars
    // left over stay black.
    SDL_SetRenderTarget(renderer_, output_);  // before its size: SDL's is the target's
    int ow = 0, oh = 0;
    output_size(ow, oh);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    Letterbox b = letterbox(ow, oh, frame_w_, frame_h_);
    SDL_Rect d{b.x, b.y, b.w, b.h};
    SDL_RenderCopy(renderer_, frame_, nullptr, &d);
    target_w_ = ow;
    target_h_ = oh;
}

// The view image: made (or kept) at iw x ih, the target from now on, cleared.
bool GpuRenderer::make_view_image(int iw, int ih, bool clear_transparent) {
    if (!view_ || view_w_ != iw || view_h_ != ih) {
        if (view_) SDL_DestroyTexture(view_);
        view_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, iw,
                                  ih);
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

void GpuRenderer::stretch_view_image(const SDL_Rect& d) {
    SDL_Rect src{0, 0, view_w_, view_h_};
    SDL_SetRenderTarget(renderer_, current_target());
    SDL_RenderCopy(renderer_, view_, &src, &d);
}

bool GpuRenderer::view_image_covered() {
    coverage_.resize(static_cast<std::size_t>(view_w_) * static_cast<std::size_t>(view_h_));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, coverage_.data(),
                             view_w_ * 4) != 0)
        return false;
    // Nearly opaque counts: through alpha 248 the view below would add at most 3% of its
    // colour (the menus' water over the pond's bottom edge), which no eye tells apart.
    for (Uint32 px : coverage_)
        if (px < 0xF8000000u) return false;
    return true;
}

// ---- drawing ------------------------------------------------------------------------------

void GpuRenderer::draw_image(int id, StoredImage& im, const Placed& p) {
    const Textures& t = *textures(id);
    SDL_Texture* tex = p.blend ? t.full : t.solid;
    SDL_SetTextureColorMod(tex, p.color.r, p.color.g, p.color.b);
    SDL_SetTextureAlphaMod(tex, p.alpha);
    const SDL_RendererFlip flip = flip_of(p.flip_x, p.flip_y);
    SDL_Rect src{p.sx, p.sy, p.sw, p.sh};
    if (p.turned) {
        SDL_FRect d{static_cast<float>(p.left), static_cast<float>(p.top),
                    static_cast<float>(p.sw * p.ax), static_cast<float>(p.sh * p.ay)};
        SDL_FPoint c{static_cast<float>(p.X - p.left), static_cast<float>(p.Y - p.top)};
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);  // the corners it leaves stay
        // The game turns counter-clockwise, SDL clockwise.
        SDL_RenderCopyExF(renderer_, tex, &src, &d, -p.angle, &c, flip);
        return;
    }
    const double left = p.left, top = p.top, ax = p.ax, ay = p.ay;
    int l = snap(left), tp = snap(top);
    SDL_Rect d{l, tp, snap(left + p.sw * ax) - l, snap(top + p.sh * ay) - tp};
    if (d.w <= 0 || d.h <= 0) return;
    int tw = in_view_image_ ? view_w_ : target_w_, th = in_view_image_ ? view_h_ : target_h_;
    bool clipped = false;
    if (sdl_software_ && flip == 0 && (d.x < 0 || d.y < 0 || d.x + d.w > tw || d.y + d.h > th)) {
        // A software renderer scales a copy that crosses the target's edge through an image of
        // its whole size: only the part pixels that can show are copied here (which also lets a
        // part whose visible pixels are opaque go without blending).
        clipped = true;
        int u0 = std::max(0, static_cast<int>(std::floor(-left / ax)));
        int u1 = std::min(p.sw, static_cast<int>(std::ceil((tw - left) / ax)) + 1);
        int v0 = std::max(0, static_cast<int>(std::floor(-top / ay)));
        int v1 = std::min(p.sh, static_cast<int>(std::ceil((th - top) / ay)) + 1);
        if (u1 <= u0 || v1 <= v0) return;
        src = SDL_Rect{p.sx + u0, p.sy + v0, u1 - u0, v1 - v0};
        int l2 = snap(left + u0 * ax), t2 = snap(top + v0 * ay);
        d = SDL_Rect{l2, t2, snap(left + u1 * ax) - l2, snap(top + v1 * ay) - t2};
        if (d.w <= 0 || d.h <= 0) return;
    }
    bool copy = p.alpha == 255 && (clipped ? im.opaque_rect(src.x, src.y, src.w, src.h)
                                           : im.part_opaque(src.x, src.y, src.w, src.h));
    if (!copy && sdl_software_ && flip == 0 && d.w == src.w && d.h == src.h &&
        src.w * src.h >= 64 * 64) {
        copy_by_cells(im, tex, src, d, p.alpha == 255);
        return;
    }
    SDL_SetTextureBlendMode(tex, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (flip == 0)
        SDL_RenderCopy(renderer_, tex, &src, &d);
    else
        SDL_RenderCopyEx(renderer_, tex, &src, &d, 0, nullptr, flip);
}

// A large unscaled copy with some transparency (the backdrops, whose skies and gaps are
// see-through): cut into cells of 64 x 32 pixels, runs of fully transparent cells are left
// out, runs of fully opaque ones copied without blending (when drawn at full alpha), the rest
// blended. Every pixel ends as it would from the one copy.
void GpuRenderer::copy_by_cells(const StoredImage& im, SDL_Texture* tex, const SDL_Rect& src,
                                const SDL_Rect& d, bool full_alpha) {
    constexpr int kCellW = 64, kCellH = 32;
    enum { empty, opaque, mixed };
    auto kind = [&](int x, int y, int w, int h) {
        if (!im.seen_rect(src.x + x, src.y + y, w, h)) return empty;
        return full_alpha && im.opaque_rect(src.x + x, src.y + y, w, h) ? opaque : mixed;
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
            while (end < src.w && kind(end, y, std::min(kCellW, src.w - end), ch) == k)
                end = std::min(src.w, end + kCellW);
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

void GpuRenderer::set_draw(Color c, double alpha, bool blend) {
    // Blending a fully opaque colour gives the colour: the same as not blending, for less work.
    SDL_SetRenderDrawBlendMode(
        renderer_, blend && alpha_byte(alpha) < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, blend ? alpha_byte(alpha) : 255);
}

void GpuRenderer::fill(int x0, int y0, int x1, int y1) {
    if (x1 <= x0 || y1 <= y0) return;
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderFillRect(renderer_, &r);
}

void GpuRenderer::fill_quad(const SDL_Vertex quad[4], bool blended) {
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(renderer_, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, nullptr, quad, 4, idx, 6);
}

void GpuRenderer::copy_text(const TextCache::Line& l, const SDL_Rect& at, bool flip_x, bool flip_y,
                            Color c, Uint8 alpha, bool /*blend*/) {
    SDL_Rect src{0, 0, l.w, l.h};
    SDL_SetTextureColorMod(l.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(l.texture, alpha);
    const SDL_RendererFlip flip = flip_of(flip_x, flip_y);
    if (flip == 0)
        SDL_RenderCopy(renderer_, l.texture, &src, &at);
    else
        SDL_RenderCopyEx(renderer_, l.texture, &src, &at, 0, nullptr, flip);
}

}  // namespace qm
