// The renderer over SDL: draws the game into any SDL_Renderer (a window's accelerated
// renderer, or a software renderer on a surface for screenshots and tools).
//
// Without blending every image is drawn from a copy of its texture whose alpha is 0 or 255
// (opaque where the alpha is at least 1/255) and the drawing alpha is ignored. With blending,
// the image's own texture is drawn with normal alpha blending and the drawing alpha. Images
// are scaled without smoothing, so the alpha test stays exact at any size.
//
// A part of an image with no transparent pixel is copied without blending, which gives the
// same pixels for much less work. An image whose pixels are all fully transparent or fully
// opaque is kept once: its copy for drawing without blending would be the same.
//
// On a software renderer, a view that magnifies its world (the menus' 2x camera, a window
// larger than the logical screen) is drawn at the world's own size and stretched into the
// target once, instead of scaling every image on its own; and of two views, the first is only
// drawn when the second leaves some of it to see: see begin_view.
//
// Image files are decoded on a thread of their own, in the order they are announced, and
// made into textures a few at a time at the start of a frame; an image drawn before its turn
// is decoded there and then. So the first frame waits only for what it draws.
//
// Without an SDL_Renderer (the software case: a window with no GPU, screenshots, tools) it
// draws into plain ARGB surfaces with its own blitter (platform/soft/soft_draw.hpp): each
// image is kept once, as pixels with the runs of each row that show, and copied run by run
// where it is drawn unscaled; the frame image and a magnified view's image are surfaces too.
//
// Text is rasterised at its final pixel size and kept in a cache; without blending it is
// rendered solid (one bit per pixel, hinted for it), so glyph edges stay clean and hard
// instead of turning into blobs under the alpha test.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstdlib>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render.hpp"
#include "platform/sdl/ttf_fonts.hpp"
#include "platform/soft/soft_draw.hpp"

namespace qm {

// The drop shadow under light text (fonts.json's "shadow"): the ink of the art's outlines.
inline constexpr Color kTextShadow{59, 38, 48};

class SdlRenderer final : public Renderer {
public:
    // fonts may be null (text is then not drawn). Neither is owned.
    SdlRenderer(SDL_Renderer* renderer, const TtfFonts* fonts);
    // Drawing on the CPU into `output` (ARGB8888 or XRGB8888; not owned, may be null until
    // set_output_surface gives one).
    SdlRenderer(SDL_Surface* output, const TtfFonts* fonts);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    int load_image(const std::string& path) override;
    // An image from pixels in memory (a copy is kept); -1 when it cannot be made.
    int add_image(SDL_Surface* surface);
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
    // Drawing on the CPU, the rows hidden are not drawn; the GPU draws everything.
    void hide_rows(const std::vector<std::pair<double, double>>& bands) override;
    const std::vector<std::uint8_t>* opaque_rows(int image) override;
    void release_image(int image) override;
    // Bytes of image pixels held now (textures or the CPU's copies).
    std::size_t image_bytes() const;
    // Whether hide_rows is heeded (off only to compare frames drawn both ways), and how many
    // target rows it has hidden since the frame began.
    bool heed_hidden_rows = true;
    // Waits until every image announced so far is decoded and made (for timing the drawing
    // alone).
    void wait_for_images();
    std::size_t rows_hidden() const { return rows_hidden_; }
    // Finishes the frame (scales the frame image into the output); presenting it is the
    // window's business.
    void end_frame() override;

    // Where frames go: a target texture, or nullptr for the renderer's own output.
    void set_output(SDL_Texture* target) { output_ = target; }
    // Drawing on the CPU: the surface frames go to (a window's surface changes with its size).
    void set_output_surface(SDL_Surface* s) { soft_out_ = s; }
    bool draws_on_cpu() const { return soft_; }
    SDL_Renderer* sdl() const { return renderer_; }
    const TextCache& text_cache() const { return text_; }
    // Size of the pixels drawn into in this frame (the frame image, or the output).
    int target_w() const { return target_w_; }
    int target_h() const { return target_h_; }

private:
    // An image decoded and prepared for its textures (off the drawing thread).
    struct FreePixels {
        void operator()(std::uint32_t* p) const { std::free(p); }
    };
    using OwnedPixels = std::unique_ptr<std::uint32_t, FreePixels>;
    struct Decoded {
        SDL_Surface* full = nullptr;  // ARGB8888
        OwnedPixels owner;            // full's pixels, when full does not own them
        SDL_Surface* hard = nullptr;  // alpha 0 or 255; null when full has no translucent pixel or none is wanted
        bool translucent = false;     // some alpha strictly between 0 and 255
        int w = 0, h = 0;
        // Made for drawing on the CPU (hard false): the runs, and for a large image with wide
        // gaps only what shows (full is then null).
        soft::Runs runs;
        OwnedPixels packed;
        bool is_packed = false;
        std::vector<std::uint64_t> opaque, seen;
        std::string error;
    };
    // hard: make the solid copy of a translucent image (drawing on the CPU needs none).
    static Decoded prepare(SDL_Surface* surface, bool hard);  // takes a copy; surface stays the caller's
    // Takes the surface, and its pixels when `owner` holds them.
    static Decoded prepare_owned(SDL_Surface* surface, bool hard, OwnedPixels owner = {});
    static Decoded decode(const std::string& path, bool hard);
    bool make_textures(int id, Decoded d, bool blend);
    bool ensure(int id, bool blend);  // the texture for drawing so, made now if need be
    void upload_decoded(double budget_ms);
    void decoder_loop();

    struct Image {
        std::string path;  // an image still to be made from its file
        bool failed = false;
        bool translucent = false;  // two textures: full and solid
        SDL_Texture* full = nullptr;   // as loaded, for blending
        SDL_Texture* solid = nullptr;  // alpha 0 or 255, for drawing without blending (may be full)
        int w = 0, h = 0;
        std::vector<std::uint64_t> opaque;  // one bit a pixel: alpha 255; rows of (w + 63) / 64 words
        std::vector<std::uint64_t> seen;    // the same: alpha above 0
        std::unordered_map<std::uint64_t, bool> opaque_parts;  // by part rectangle
        SDL_Surface* pixels = nullptr;  // drawing on the CPU: the image (ARGB8888) ...
        OwnedPixels owner;              // (its pixels, when it does not own them)
        soft::Runs runs;                // ... and the runs of each row that show
        OwnedPixels packed;                   // ... or, for a large image with wide gaps, only what shows
        bool on_cpu = false;                  // pixels (or packed) and runs are there
        std::vector<std::uint8_t> full_rows;  // rows all opaque (made when first asked for)
    };
    soft::Image soft_image(const Image& im) const;
    static soft::Pixels pixels_of(SDL_Surface* s);
    soft::Pixels soft_target();  // what is drawn into now (cleared first if it waits for that)
    bool covers_frame(int x, int y, int w, int h) const;  // a rectangle over all of a frame waiting to be cleared
    Image* find(int id);
    const Image* find(int id) const;
    static bool opaque_rect(const Image& im, int sx, int sy, int sw, int sh);
    bool part_opaque(Image& im, int sx, int sy, int sw, int sh);  // cached by part
    static bool seen_rect(const Image& im, int sx, int sy, int sw, int sh);
    void copy_by_cells(const Image& im, SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& d, bool full_alpha);
    SDL_Texture* current_target() const { return in_frame_image_ ? frame_ : output_; }

    // A draw call kept for later (the views of a two-view frame).
    struct Call {
        enum Kind { image, rect, line, text_line } kind = image;
        ImagePart part;
        double v[8] = {};
        Color color;
        double alpha = 1;
        bool flag = false, blend = false;
        FontId font = 0;
        std::string text;
    };
    struct ViewCalls {
        Transform t;
        double w = 0, h = 0;
        std::vector<Call> calls;
    };
    bool start_view_image(double world_w, double world_h, bool clear_transparent);
    bool make_view_target(int iw, int ih, bool clear_transparent);
    void stretch_view_image();
    bool view_image_covered();
    void replay(const ViewCalls& v, bool as_image);
    void output_size(int& w, int& h) const;
    void fill(int x0, int y0, int x1, int y1);
    void set_draw(Color c, double alpha, bool blend);

    SDL_Renderer* renderer_;
    const TtfFonts* fonts_;
    TextCache text_;
    std::vector<Image> images_;
    SDL_Texture* output_ = nullptr;
    SDL_Texture* frame_ = nullptr;  // the off-screen frame image
    int frame_w_ = 0, frame_h_ = 0;
    bool in_frame_image_ = false;
    SDL_Texture* view_ = nullptr;  // a magnified view's world, drawn at its own size
    int view_w_ = 0, view_h_ = 0;
    bool in_view_image_ = false;
    double view_kx_ = 1, view_ky_ = 1;  // its stretch into the target
    int views_planned_ = 1, view_index_ = 0;
    bool recording_ = false;  // draw calls go to views_[view_index_]
    bool drawing_ = true;     // ... and are drawn as well
    ViewCalls views_[2];
    // The decoding thread: images queued with their files, decoded ones waiting for their
    // textures (made on the drawing thread, which alone may touch the SDL renderer).
    std::thread decoder_;
    std::mutex decode_mutex_;
    std::condition_variable decode_cv_;
    std::deque<std::pair<int, std::string>> decode_queue_;  // id and file
    std::unordered_map<int, Decoded> decoded_;
    int decoding_ = -1;
    bool stop_decoder_ = false;
    std::vector<Uint32> coverage_;  // the second view's pixels, read back
    std::vector<SDL_Rect> runs_[2];  // copy_by_cells: opaque and mixed runs
    bool software_ = false;
    bool soft_ = false;                  // drawing on the CPU, no SDL_Renderer
    SDL_Surface* soft_out_ = nullptr;    // its output (not owned)
    SDL_Surface* soft_frame_ = nullptr;  // its frame image
    SDL_Surface* soft_view_ = nullptr;   // its magnified view's image
    std::vector<std::uint8_t> skip_;     // rows of skip_target_ hidden by what comes later
    SDL_Surface* skip_target_ = nullptr; // (null: none hidden)
    std::size_t rows_hidden_ = 0;
    bool clear_pending_ = false;         // the frame's target is still to be cleared to black
    soft::Tint draw_tint_;               // its colour for rectangles (set_draw)
    soft::Mode draw_mode_ = soft::Mode::solid;
    int target_w_ = 0, target_h_ = 0;
    double out_sx_ = 1, out_sy_ = 1;  // window units to output pixels (high-DPI)
    Transform t_;                     // game units to target pixels
};

}  // namespace qm
