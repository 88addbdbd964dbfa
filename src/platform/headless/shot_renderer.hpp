// The headless renderer: draws nothing, except in a frame armed for a screenshot, which it
// renders with the CPU renderer into an image of the window's size (no display
// needed). Images are loaded as they are announced, so their ids and sizes are the
// same in every frame, captured or not.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/render.hpp"
#include "platform/sdl/cpu_renderer.hpp"
#include "platform/sdl/ttf_fonts.hpp"

namespace qm {

class ShotRenderer final : public Renderer {
  public:
    // fonts may be null (no text). Not owned.
    explicit ShotRenderer(const TtfFonts* fonts);
    ~ShotRenderer() override;
    ShotRenderer(const ShotRenderer&) = delete;
    ShotRenderer& operator=(const ShotRenderer&) = delete;

    // The next frame (begin_frame .. end_frame) is rendered and kept.
    void arm() { armed_ = true; }
    // Whether a rendered frame is read back into the capture (off only to time the drawing).
    bool read_back = true;
    // What draws the armed frames.
    CpuRenderer& drawing() { return *draw_; }
    // The last captured frame (ARGB8888, the window's size), or nullptr.
    SDL_Surface* capture() const { return shot_; }
    // Writes the last captured frame as PNG; false (with a message) when there is none or the
    // file cannot be written.
    bool save(const std::string& path) const;
    // The same as the plain file `name` inside `folder` only, never through a link.
    bool save_in(const std::string& folder, const std::string& name) const;

    int load_image(const std::string& path) override;
    bool image_size(int image, int& w, int& h) const override;
    void begin_frame(const FramePlan& plan) override;
    void set_transform(const Transform& t) override;
    void begin_view(const Transform& t, double world_w, double world_h) override;
    void end_view() override;
    void image(const ImagePart& part, double x, double y, double ox, double oy, double xscale,
               double yscale, double angle, Color color, double alpha, bool blend) override;
    void rect(double x1, double y1, double x2, double y2, Color color, double alpha, bool outline,
              bool blend) override;
    void line(double x1, double y1, double x2, double y2, double width, Color color, double alpha,
              bool blend) override;
    void text_line(FontId font, double x, double y, std::string_view line, double xscale,
                   double yscale, Color color, double alpha, bool blend) override;
    void end_frame() override;
    void hide_rows(const std::vector<std::pair<double, double>>& bands) override;
    const std::vector<std::uint8_t>* opaque_rows(int image) override;
    void release_image(int image) override { draw_->release_image(image); }

  private:
    std::unique_ptr<CpuRenderer> draw_;
    SDL_Surface* target_ = nullptr;  // what an armed frame is drawn into, the window's size
    int target_w_ = 0, target_h_ = 0;
    SDL_Surface* shot_ = nullptr;
    bool armed_ = false, live_ = false;
};

}  // namespace qm
