/*
 * Passes drawing on to a CPU renderer only during a frame that was armed, and ignores it
 * otherwise. arm() sets armed_, begin_frame turns it into live_ once a surface of the window's
 * size is ready, the drawing calls check live_, and end_frame clears it and makes the finished
 * surface the capture. Two surfaces take turns, target_ being drawn into and shot_ holding the
 * last result, so a capture stays readable until another frame replaces it.
 */
#include "platform/headless/shot_renderer.hpp"

#include <cstdio>
#include <utility>

#include "platform/image/png_file.hpp"

namespace qm {

ShotRenderer::ShotRenderer(const TtfFonts* fonts) {
    draw_ = std::make_unique<CpuRenderer>(nullptr, fonts);
}

ShotRenderer::~ShotRenderer() {
    // The CPU renderer was given target_ as its output, so it goes before the surfaces are freed.
    draw_.reset();
    if (target_) SDL_FreeSurface(target_);
    if (shot_) SDL_FreeSurface(shot_);
}

bool ShotRenderer::save(const std::string& path) const {
    if (!shot_) {
        std::fprintf(stderr, "quillmoor: %s: no frame was captured\n", path.c_str());
        return false;
    }
    std::string error;
    if (!save_png(shot_, path, error, false)) {  // a window has no transparency
        std::fprintf(stderr, "quillmoor: %s: cannot write the screenshot (%s)\n", path.c_str(),
                     error.c_str());
        return false;
    }
    return true;
}

bool ShotRenderer::save_in(const std::string& folder, const std::string& name) const {
    // This text stays when there is no capture, since save_png_in is then not called; otherwise
    // that call can put its own reason here.
    std::string error = "no frame was captured";
    if (shot_ && save_png_in(shot_, folder, name, error, false)) return true;
    std::fprintf(stderr, "quillmoor: %s in %s: cannot write the screenshot (%s)\n", name.c_str(),
                 folder.c_str(), error.c_str());
    return false;
}

int ShotRenderer::load_image(const std::string& path) {
    return draw_->load_image(path);
}

bool ShotRenderer::image_size(int image, int& w, int& h) const {
    return draw_->image_size(image, w, h);
}

void ShotRenderer::begin_frame(const FramePlan& plan) {
    live_ = false;
    if (!armed_) return;
    // Arming covers one frame and is used up even if the surface cannot be made; that frame is
    // then not drawn and arm() must be called again.
    armed_ = false;
    // A plan without a positive width or height falls back to 1366 by 768, each side on its own.
    int w = plan.window_w > 0 ? plan.window_w : 1366;
    int h = plan.window_h > 0 ? plan.window_h : 768;
    // The surface is kept between captures and made anew only when the size changes or there is
    // none, as after a failed attempt or the first capture.
    if (!target_ || target_w_ != w || target_h_ != h) {
        if (target_) SDL_FreeSurface(target_);
        target_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        target_w_ = w;
        target_h_ = h;
        if (!target_) {
            std::fprintf(stderr, "quillmoor: cannot make a %dx%d screenshot (%s)\n", w, h,
                         SDL_GetError());
            return;
        }
    }
    // Set for every armed frame, because the swap in end_frame changes which surface is target_.
    draw_->set_output_surface(target_);
    draw_->begin_frame(plan);
    live_ = true;
}

void ShotRenderer::set_transform(const Transform& t) {
    if (live_) draw_->set_transform(t);
}

void ShotRenderer::begin_view(const Transform& t, double world_w, double world_h) {
    if (live_) draw_->begin_view(t, world_w, world_h);
}

void ShotRenderer::end_view() {
    if (live_) draw_->end_view();
}

void ShotRenderer::image(const ImagePart& part, double x, double y, double ox, double oy,
                         double xscale, double yscale, double angle, Color color, double alpha,
                         bool blend) {
    if (live_) draw_->image(part, x, y, ox, oy, xscale, yscale, angle, color, alpha, blend);
}

void ShotRenderer::rect(double x1, double y1, double x2, double y2, Color color, double alpha,
                        bool outline, bool blend) {
    if (live_) draw_->rect(x1, y1, x2, y2, color, alpha, outline, blend);
}

void ShotRenderer::line(double x1, double y1, double x2, double y2, double width, Color color,
                        double alpha, bool blend) {
    if (live_) draw_->line(x1, y1, x2, y2, width, color, alpha, blend);
}

void ShotRenderer::text_line(FontId font, double x, double y, std::string_view line, double xscale,
                             double yscale, Color color, double alpha, bool blend) {
    if (live_) draw_->text_line(font, x, y, line, xscale, yscale, color, alpha, blend);
}

void ShotRenderer::hide_rows(const std::vector<std::pair<double, double>>& bands) {
    if (live_) draw_->hide_rows(bands);
}

// Asked for in every frame, drawn or not, so that the engine's work is the same in both.
const std::vector<std::uint8_t>* ShotRenderer::opaque_rows(int image) {
    // This bypasses live_, as image loading and sizes do.
    return draw_->opaque_rows(image);
}

void ShotRenderer::end_frame() {
    if (!live_) return;
    live_ = false;
    draw_->end_frame();
    // With read_back off the frame has been drawn but shot_ keeps the earlier capture, if any.
    if (!read_back) return;
    // The frame drawn becomes the capture; the next one is drawn over the one before.
    std::swap(shot_, target_);
    // After the swap target_ is the previous capture, which may have another size. If the window
    // went from 1366x768 to 800x600, the old surface is freed here and the next armed frame makes
    // a new one. A pointer from capture() may therefore be drawn over or freed once later frames
    // are captured.
    if (!target_ || target_->w != target_w_ || target_->h != target_h_) {
        if (target_) SDL_FreeSurface(target_);
        target_ = nullptr;
    }
}

}  // namespace qm
