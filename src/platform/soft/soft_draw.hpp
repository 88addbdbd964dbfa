// Drawing into 32-bit ARGB pixels on the CPU: the software renderer's own blitter.
//
// An image keeps, beside its pixels, the runs of each row whose alpha is above 0: drawing it
// without blending copies those runs and skips the rest, so a large backdrop with sky gaps
// costs little more than a copy of what shows. Every other kind of drawing (scaled, mirrored,
// turned, tinted, blended) goes pixel by pixel with the same rules:
//
// - scaling is nearest-neighbour: destination pixel i of a run of n takes source pixel
//   (i * m + m / 2) / n of its m, in 16.16 fixed point (as SDL's own scaler does);
// - without blending (Mode::solid) a pixel whose alpha is at least 1 is drawn opaque and the
//   others not at all (the alpha test), and the drawing alpha is ignored;
// - with blending the colour is the source's times the tint over the destination, by the
//   source alpha times the drawing alpha; the destination alpha becomes
//   a + d * (255 - a) / 255, so an image cleared to transparent learns what covered it.
#pragma once

#include <cstdint>
#include <vector>

namespace qm::soft {

struct Pixels {
    std::uint32_t* px = nullptr;
    int w = 0, h = 0;
    int stride = 0;  // pixels from one row to the next
    // Rows left alone (non-zero flag, one a row) because something drawn later covers them.
    const std::uint8_t* skip = nullptr;
    std::uint32_t* row(int y) const { return px + static_cast<std::ptrdiff_t>(y) * stride; }
    bool hidden(int y) const { return skip && skip[y]; }
};

// The runs of pixels with alpha above 0, row by row.
struct Runs {
    struct Run {
        std::uint16_t x0, x1;  // [x0, x1)
    };
    std::vector<std::uint32_t> first;  // h + 1 entries: row y's runs are [first[y], first[y + 1])
    std::vector<Run> runs;
    std::vector<std::uint32_t> at;  // packed images: where each run's pixels begin
};
Runs find_runs(const std::uint32_t* px, int w, int h, int stride);
// Only the pixels that show, run after run, written to out (filling in runs.at): what a large
// image with wide see-through parts keeps. out may be px itself (packed in place); it needs
// room for the pixels the runs hold, which is returned.
std::size_t pack(const std::uint32_t* px, int stride, Runs& runs, std::uint32_t* out);
std::size_t shown(const Runs& runs);  // the pixels the runs hold

struct Image {
    const std::uint32_t* px = nullptr;      // every pixel, rows `stride` apart; or null and ...
    const std::uint32_t* packed = nullptr;  // ... only the runs' pixels (see pack)
    int w = 0, h = 0, stride = 0;
    const Runs* runs = nullptr;  // may be null (not when packed): then drawn pixel by pixel
    bool translucent = false;    // some alpha strictly between 0 and 255
    const std::uint32_t* row(int y) const { return px + static_cast<std::ptrdiff_t>(y) * stride; }
    // Columns [x, x + n) of row y: straight from px, or unpacked into `scratch`.
    const std::uint32_t* span(int y, int x, int n, std::vector<std::uint32_t>& scratch) const;
};

enum class Mode { solid, blend };

struct Tint {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool plain() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The source rectangle s of img scaled into the destination rectangle d (which may reach out
// of the target: only what lies inside is drawn), mirrored as asked. `opaque`: every pixel of
// s has alpha 255 (the caller knows it from its masks), so the copy needs no test at all.
void blit(const Pixels& dst, const Image& img, Rect s, Rect d, bool flip_x, bool flip_y, Tint tint,
          Mode mode, bool opaque = false);

// The source rectangle s drawn into the rectangle (left, top, w, h) turned by `degrees`
// clockwise about the point (left + cx, top + cy); each destination pixel whose centre falls
// inside the turned rectangle takes the source pixel under it.
void blit_turned(const Pixels& dst, const Image& img, Rect s, double left, double top, double w,
                 double h, double cx, double cy, double degrees, bool flip_x, bool flip_y,
                 Tint tint, Mode mode);

// A rectangle of one colour; with blending (tint.a below 255) over what is there.
void fill(const Pixels& dst, Rect r, Tint colour, Mode mode);

// A convex quadrilateral (corners in order, either way round): every pixel whose centre lies
// inside, or on a left or top edge.
void fill_quad(const Pixels& dst, const double (&x)[4], const double (&y)[4], Tint colour,
               Mode mode);

// The whole of src copied into the rectangle d of dst, scaled nearest-neighbour, no blending.
void stretch(const Pixels& dst, const Pixels& src, Rect d);

// Whether every pixel has an alpha of at least `alpha`.
bool all_alpha_at_least(const Pixels& p, std::uint8_t alpha);

}  // namespace qm::soft
