#include "platform/sdl/sdl_renderer.hpp"

#include <algorithm>
#include <cmath>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/sdl/draw_geometry.hpp"

namespace qm {

using draw_geometry::alpha_byte;
using draw_geometry::snap;

namespace {

bool no_turn(double angle) {
    double a = std::fmod(angle, 360.0);
    return std::abs(a) < 1e-9 || std::abs(std::abs(a) - 360.0) < 1e-9;
}

constexpr int kMaxTextPx = 1024;  // larger text is not rasterised

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* text_renderer, const TtfFonts* fonts, ImageUse use,
                         bool views_at_world_size)
    : fonts_(fonts),
      text_(text_renderer, fonts),
      images_(use),
      views_at_world_size_(views_at_world_size) {}

// ---- images -------------------------------------------------------------------------------

int SdlRenderer::load_image(const std::string& path) {
    if (!can_draw()) return -1;
    return images_.announce(path);
}

int SdlRenderer::add_image(SDL_Surface* surface) {
    if (!surface || !can_draw()) return -1;
    DecodedImage d;
    int id = images_.add(surface, d);
    if (!images_.learn(id, d) || !make(id, std::move(d), false)) {
        images_.remove_last();
        return -1;
    }
    return id;
}

bool SdlRenderer::image_size(int image, int& w, int& h) const {
    const StoredImage* im = images_.find(image);
    if (!im) return false;
    w = im->w;
    h = im->h;
    return true;
}

bool SdlRenderer::ensure(int id, bool blend) {
    StoredImage& im = *images_.find(id);
    if (im.failed) return false;
    if (ready(id, blend)) return true;
    DecodedImage d = images_.take(id);
    if (!images_.learn(id, d)) {
        fail_unless_drawable(id);
        return false;
    }
    return make(id, std::move(d), blend);
}

void SdlRenderer::fail_unless_drawable(int id) {
    if (!ready(id, false) && !ready(id, true)) images_.find(id)->failed = true;
}

void SdlRenderer::take_decoded(double budget_ms) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const double per_ms = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000;
    while (static_cast<double>(SDL_GetPerformanceCounter() - start) / per_ms < budget_ms) {
        int id = -1;
        DecodedImage d;
        if (!images_.take_any(id, d)) return;
        if (!images_.learn(id, d)) {
            fail_unless_drawable(id);
            continue;
        }
        make(id, std::move(d), false);  // most drawing is without blending
    }
}

void SdlRenderer::release_image(int id) {
    StoredImage* im = images_.find(id);
    if (!im || im->path.empty() || im->failed)
        return;  // an image from memory has no file to come back from
    images_.forget(id);
    drop(id);
#if defined(__GLIBC__)
    // A backdrop is megabytes: give them back now, before the next room's are decoded (the
    // allocator would keep them for itself).
    malloc_trim(0);
#endif
}

void SdlRenderer::wait_for_images() {
    images_.wait_decoded();
    take_decoded(1e9);
}

// ---- the frame ----------------------------------------------------------------------------

void SdlRenderer::begin_frame(const FramePlan& plan) {
    take_decoded(1.5);  // ms a frame for images decoded since the last
    int ow = 0, oh = 0;
    output_size(ow, oh);
    in_frame_image_ = plan.frame_image && plan.image_w > 0 && plan.image_h > 0 &&
                      make_frame_image(plan.image_w, plan.image_h);
    if (in_frame_image_) {
        target_w_ = frame_w_;
        target_h_ = frame_h_;
        out_sx_ = out_sy_ = 1;
    } else {
        target_w_ = ow;
        target_h_ = oh;
        // The engine lays out in window units; a high-DPI output has more pixels.
        out_sx_ = plan.window_w > 0 ? static_cast<double>(ow) / plan.window_w : 1;
        out_sy_ = plan.window_h > 0 ? static_cast<double>(oh) / plan.window_h : 1;
    }
    in_view_image_ = recording_ = false;
    drawing_ = true;
    sharp_views_ = plan.sharp_views;
    views_planned_ = plan.views;
    view_index_ = 0;
    set_transform(Transform{});
    start_target();
}

void SdlRenderer::set_transform(const Transform& t) {
    t_.sx = t.sx * out_sx_;
    t_.sy = t.sy * out_sy_;
    t_.ox = t.ox * out_sx_;
    t_.oy = t.oy * out_sy_;
}

// Scaling every image on its own costs the CPU many times an unscaled copy. So a view that
// magnifies is drawn at its world's size and stretched into the target once. To the eye
// nothing changes: images are scaled without smoothing either way. Pixels differ only in where
// an edge falls: images land on whole world pixels before the stretch (up to one world pixel's
// worth of screen pixels from where they would land straight), turned images and lines are
// rasterised at world pixels, and text drawn in the world is rasterised at its world size (the
// overlay, with the HUD's and the menus' text, is drawn straight at the target's size as
// before).
//
// Of two views (the menus' camera over the room's), the second covers the first wherever it
// draws. Its calls are kept and drawn into an image cleared to transparent (which gives the
// same colours as black: blending onto either adds nothing); when that image is opaque all
// over (see view_image_covered), the first view is never drawn. Otherwise both are drawn as
// they are, in order.
bool SdlRenderer::start_view_image(double world_w, double world_h, bool clear_transparent) {
    if (!(world_w >= 1) || !(world_h >= 1) || world_w > 16384 || world_h > 16384) return false;
    int iw = static_cast<int>(std::ceil(world_w - 1e-6)),
        ih = static_cast<int>(std::ceil(world_h - 1e-6));
    if (!make_view_image(iw, ih, clear_transparent)) return false;
    view_kx_ = t_.sx;
    view_ky_ = t_.sy;
    t_ = Transform{1, 1, t_.ox / view_kx_, t_.oy / view_ky_};
    in_view_image_ = true;
    return true;
}

void SdlRenderer::finish_view_image() {
    in_view_image_ = false;
    stretch_view_image(SDL_Rect{0, 0, static_cast<int>(std::lround(view_w_ * view_kx_)),
                                static_cast<int>(std::lround(view_h_ * view_ky_))});
}

void SdlRenderer::replay(const ViewCalls& v, bool as_image) {
    set_transform(v.t);
    if (as_image && t_.sx > 1.001 && t_.sy > 1.001) start_view_image(v.w, v.h, false);
    for (const Call& c : v.calls) {
        switch (c.kind) {
            case Call::image:
                image(c.part, c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.v[5], c.v[6], c.color,
                      c.alpha, c.blend);
                break;
            case Call::rect:
                rect(c.v[0], c.v[1], c.v[2], c.v[3], c.color, c.alpha, c.flag, c.blend);
                break;
            case Call::line:
                line(c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.color, c.alpha, c.blend);
                break;
            case Call::text_line:
                text_line(c.font, c.v[0], c.v[1], c.text, c.v[2], c.v[3], c.color, c.alpha,
                          c.blend);
                break;
        }
    }
    if (in_view_image_) finish_view_image();
}

void SdlRenderer::begin_view(const Transform& t, double world_w, double world_h) {
    set_transform(t);
    int slot = view_index_++;
    if (!views_at_world_size_ || sharp_views_) return;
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
    if (!views_at_world_size_ || sharp_views_) return;
    if (recording_) {
        recording_ = false;
        drawing_ = true;
        if (view_index_ == 1) return;  // the first of two: kept for later
        if (view_image_covered()) {
            finish_view_image();
            return;
        }
        in_view_image_ = false;
        back_to_target();
        replay(views_[0], true);
        replay(views_[1], false);
        return;
    }
    if (in_view_image_) finish_view_image();
}

bool SdlRenderer::keep(Call&& c) {
    views_[view_index_ - 1].calls.push_back(std::move(c));
    return !drawing_;
}

// ---- drawing ------------------------------------------------------------------------------

void SdlRenderer::image(const ImagePart& part, double x, double y, double ox, double oy,
                        double xscale, double yscale, double angle, Color color, double alpha,
                        bool blend) {
    if (recording_) {
        Call c;
        c.kind = Call::image;
        c.part = part;
        c.v[0] = x, c.v[1] = y, c.v[2] = ox, c.v[3] = oy, c.v[4] = xscale, c.v[5] = yscale,
        c.v[6] = angle;
        c.color = color, c.alpha = alpha, c.blend = blend;
        if (keep(std::move(c))) return;
    }
    StoredImage* im = images_.find(part.image);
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
    Placed p;
    p.sx = sx0, p.sy = sy0, p.sw = sw, p.sh = sh;
    p.ax = std::abs(kx), p.ay = std::abs(ky);
    p.X = t_.x(x), p.Y = t_.y(y);
    // Part pixel u lands at X + (u - ox) * kx: a negative scale mirrors about the origin.
    p.left = kx > 0 ? p.X - ox * p.ax : p.X - (sw - ox) * p.ax;
    p.top = ky > 0 ? p.Y - oy * p.ay : p.Y - (sh - oy) * p.ay;
    p.flip_x = kx < 0;
    p.flip_y = ky < 0;
    p.angle = angle;
    p.turned = !no_turn(angle);
    p.color = color;
    p.alpha = blend ? alpha_byte(alpha) : 255;
    p.blend = blend;
    draw_image(part.image, *im, p);
}

void SdlRenderer::rect(double x1, double y1, double x2, double y2, Color color, double alpha,
                       bool outline, bool blend) {
    if (blend && !(alpha > 0)) return;
    if (recording_) {
        Call c;
        c.kind = Call::rect;
        c.v[0] = x1, c.v[1] = y1, c.v[2] = x2, c.v[3] = y2;
        c.color = color, c.alpha = alpha, c.flag = outline, c.blend = blend;
        if (keep(std::move(c))) return;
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
        if (keep(std::move(c))) return;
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
    const SDL_Vertex quad[4] = {v(X1 - ex + nx, Y1 - ey + ny), v(X1 - ex - nx, Y1 - ey - ny),
                                v(X2 + ex - nx, Y2 + ey - ny), v(X2 + ex + nx, Y2 + ey + ny)};
    fill_quad(quad, blend && c.a < 255);
}

void SdlRenderer::text_line(FontId font, double x, double y, std::string_view text, double xscale,
                            double yscale, Color color, double alpha, bool blend) {
    if (!fonts_ || text.empty() || (blend && !(alpha > 0))) return;
    if (recording_) {
        Call c;
        c.kind = Call::text_line;
        c.font = font;
        c.v[0] = x, c.v[1] = y, c.v[2] = xscale, c.v[3] = yscale;
        c.text = std::string(text);
        c.color = color, c.alpha = alpha, c.blend = blend;
        if (keep(std::move(c))) return;
    }
    double kx = xscale * t_.sx, ky = yscale * t_.sy;
    double ax = std::abs(kx), ay = std::abs(ky);
    if (!(ax > 0) || !(ay > 0) || !std::isfinite(ax) || !std::isfinite(ay)) return;
    // Rasterised at the size it appears, so the glyphs stay sharp at every scale.
    double want = fonts_->size(font) * ay;
    if (want > kMaxTextPx) return;
    int px = std::max(1, static_cast<int>(std::lround(want)));
    const TextCache::Line* l = text_.get(font, px, text, !blend);
    if (!l || !has_text(*l)) return;
    double stretch = ax / ay;
    double dw = std::abs(stretch - 1) < 0.01 ? l->w : l->w * stretch;
    double dh = l->h;
    double X = t_.x(x), Y = t_.y(y);
    double left = kx > 0 ? X : X - dw, top = ky > 0 ? Y : Y - dh;
    int lx = snap(left), ty = snap(top);
    SDL_Rect d{lx, ty, snap(left + dw) - lx, l->h};
    if (d.w <= 0 || d.h <= 0) return;
    const Uint8 a = blend ? alpha_byte(alpha) : Uint8{255};
    // Light and coloured text gets a dark drop shadow of its own shape, so that it reads over
    // any part of the world; dark text (the HUD band's black) stays as it is.
    int off = static_cast<int>(std::lround(fonts_->shadow(font) * px));
    if (off > 0 && (color.r * 299 + color.g * 587 + color.b * 114) / 1000 > 60) {
        SDL_Rect s{d.x + off, d.y + off, d.w, d.h};
        copy_text(*l, s, kx < 0, ky < 0, kTextShadow, a, blend);
    }
    copy_text(*l, d, kx < 0, ky < 0, color, a, blend);
}

}  // namespace qm
