#include "platform/sdl/sdl_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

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

SdlRenderer::~SdlRenderer() {
    text_.clear();
    for (Image& im : images_) {
        if (im.full) SDL_DestroyTexture(im.full);
        if (im.solid) SDL_DestroyTexture(im.solid);
    }
    if (frame_) SDL_DestroyTexture(frame_);
}

// ---- images -------------------------------------------------------------------------------

int SdlRenderer::load_image(const std::string& path) {
    std::string error;
    SDL_Surface* s = load_png(path, error);
    if (!s) {
        std::fprintf(stderr, "quillmoor: %s: cannot load image (%s)\n", path.c_str(), error.c_str());
        return -1;
    }
    int id = add_image(s);
    SDL_FreeSurface(s);
    if (id < 0) std::fprintf(stderr, "quillmoor: %s: cannot make a texture (%s)\n", path.c_str(), SDL_GetError());
    return id;
}

int SdlRenderer::add_image(SDL_Surface* surface) {
    if (!surface || !renderer_) return -1;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return -1;
    SDL_Surface* hard = threshold_alpha(argb, 1);
    Image im;
    im.w = argb->w;
    im.h = argb->h;
    im.full = SDL_CreateTextureFromSurface(renderer_, argb);
    im.solid = hard ? SDL_CreateTextureFromSurface(renderer_, hard) : nullptr;
    SDL_FreeSurface(argb);
    if (hard) SDL_FreeSurface(hard);
    if (!im.full || !im.solid) {
        if (im.full) SDL_DestroyTexture(im.full);
        if (im.solid) SDL_DestroyTexture(im.solid);
        return -1;
    }
    for (SDL_Texture* t : {im.full, im.solid}) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    }
    images_.push_back(im);
    return static_cast<int>(images_.size()) - 1;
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

void SdlRenderer::output_size(int& w, int& h) const {
    w = h = 0;
    if (output_) SDL_QueryTexture(output_, nullptr, nullptr, &w, &h);
    else SDL_GetRendererOutputSize(renderer_, &w, &h);
}

void SdlRenderer::begin_frame(const FramePlan& plan) {
    int ow = 0, oh = 0;
    output_size(ow, oh);
    in_frame_image_ = plan.frame_image && plan.image_w > 0 && plan.image_h > 0;
    if (in_frame_image_ && (!frame_ || frame_w_ != plan.image_w || frame_h_ != plan.image_h)) {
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
    if (in_frame_image_ && !frame_) in_frame_image_ = false;
    if (in_frame_image_) {
        SDL_SetRenderTarget(renderer_, frame_);
        target_w_ = frame_w_;
        target_h_ = frame_h_;
        out_sx_ = out_sy_ = 1;
    } else {
        SDL_SetRenderTarget(renderer_, output_);
        target_w_ = ow;
        target_h_ = oh;
        // The engine lays out in window units; a high-DPI output has more pixels.
        out_sx_ = plan.window_w > 0 ? static_cast<double>(ow) / plan.window_w : 1;
        out_sy_ = plan.window_h > 0 ? static_cast<double>(oh) / plan.window_h : 1;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    set_transform(Transform{});
}

void SdlRenderer::set_transform(const Transform& t) {
    t_.sx = t.sx * out_sx_;
    t_.sy = t.sy * out_sy_;
    t_.ox = t.ox * out_sx_;
    t_.oy = t.oy * out_sy_;
}

void SdlRenderer::end_frame() {
    if (!in_frame_image_) return;
    in_frame_image_ = false;
    // The frame image fills as much of the output as its shape allows, centred; the bars
    // left over stay black.
    SDL_SetRenderTarget(renderer_, output_);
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

// ---- drawing ------------------------------------------------------------------------------

void SdlRenderer::image(const ImagePart& part, double x, double y, double ox, double oy,
                        double xscale, double yscale, double angle, Color color, double alpha,
                        bool blend) {
    const Image* im = find(part.image);
    if (!im) return;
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

    SDL_Texture* tex = blend ? im->full : im->solid;
    SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(tex, blend ? alpha_byte(alpha) : 255);
    SDL_Rect src{sx0, sy0, sw, sh};
    if (no_turn(angle)) {
        int l = snap(left), t = snap(top);
        SDL_Rect d{l, t, snap(left + sw * ax) - l, snap(top + sh * ay) - t};
        if (d.w <= 0 || d.h <= 0) return;
        if (flip == 0) SDL_RenderCopy(renderer_, tex, &src, &d);
        else SDL_RenderCopyEx(renderer_, tex, &src, &d, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    } else {
        SDL_FRect d{static_cast<float>(left), static_cast<float>(top), static_cast<float>(sw * ax),
                    static_cast<float>(sh * ay)};
        SDL_FPoint c{static_cast<float>(X - left), static_cast<float>(Y - top)};
        // The game turns counter-clockwise, SDL clockwise.
        SDL_RenderCopyExF(renderer_, tex, &src, &d, -angle, &c, static_cast<SDL_RendererFlip>(flip));
    }
}

void SdlRenderer::set_draw(Color c, double alpha, bool blend) {
    SDL_SetRenderDrawBlendMode(renderer_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, blend ? alpha_byte(alpha) : 255);
}

void SdlRenderer::fill(int x0, int y0, int x1, int y1) {
    if (x1 <= x0 || y1 <= y0) return;
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderFillRect(renderer_, &r);
}

void SdlRenderer::rect(double x1, double y1, double x2, double y2, Color color, double alpha,
                       bool outline, bool blend) {
    if (blend && !(alpha > 0)) return;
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
    SDL_Vertex quad[4] = {v(X1 - ex + nx, Y1 - ey + ny), v(X1 - ex - nx, Y1 - ey - ny),
                          v(X2 + ex - nx, Y2 + ey - ny), v(X2 + ex + nx, Y2 + ey + ny)};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(renderer_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, nullptr, quad, 4, idx, 6);
}

void SdlRenderer::text_line(FontId font, double x, double y, std::string_view text,
                            double xscale, double yscale, Color color, double alpha, bool blend) {
    if (!fonts_ || text.empty() || (blend && !(alpha > 0))) return;
    double kx = xscale * t_.sx, ky = yscale * t_.sy;
    double ax = std::abs(kx), ay = std::abs(ky);
    if (!(ax > 0) || !(ay > 0) || !std::isfinite(ax) || !std::isfinite(ay)) return;
    // Rasterised at the size it appears, so the glyphs stay sharp at every scale.
    double want = fonts_->size(font) * ay;
    if (want > kMaxTextPx) return;
    int px = std::max(1, static_cast<int>(std::lround(want)));
    const TextCache::Line* l = text_.get(font, px, text, !blend);
    if (!l || !l->texture) return;
    double stretch = ax / ay;
    double dw = std::abs(stretch - 1) < 0.01 ? l->w : l->w * stretch;
    double dh = l->h;
    double X = t_.x(x), Y = t_.y(y);
    double left = kx > 0 ? X : X - dw, top = ky > 0 ? Y : Y - dh;
    int lx = snap(left), ty = snap(top);
    SDL_Rect d{lx, ty, snap(left + dw) - lx, l->h};
    if (d.w <= 0 || d.h <= 0) return;
    SDL_SetTextureColorMod(l->texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(l->texture, blend ? alpha_byte(alpha) : 255);
    int flip = (kx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (ky < 0 ? SDL_FLIP_VERTICAL : 0);
    SDL_Rect src{0, 0, l->w, l->h};
    if (flip == 0) SDL_RenderCopy(renderer_, l->texture, &src, &d);
    else SDL_RenderCopyEx(renderer_, l->texture, &src, &d, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

}  // namespace qm
