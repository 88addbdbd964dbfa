/*
 * Draws 32-bit ARGB pixels on the CPU: images copied, tinted, blended, scaled, flipped or turned,
 * plus flat rectangles and quads. find_runs notes the stretches of each row whose alpha is not
 * zero, pack can then drop the pixels between them, and blit walks those runs to pass over empty
 * pixels. blit tries a plain copy first, then a walk along the runs, and falls back to put for one
 * pixel at a time. blend_run and fill repeat the arithmetic of put and over in SSE2 lanes, so a
 * change of rounding has to be made in all of them. pack needs the runs of find_runs, and packed
 * images are read through the offsets it stores there.
 */
#include "platform/soft/soft_draw.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qm::soft {

namespace {

constexpr std::uint32_t kAlpha = 0xFF000000u;

// x / 255, rounded, for x in 0 .. 255 * 255.
inline std::uint32_t div255(std::uint32_t x) {
    // The 128 turns truncation into rounding: 32512 (127.498 * 255) gives 127, while 32513
    // (127.502 * 255) gives 128.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// x * k / 255 without a division, exact for x and k in 0 .. 255 (truncating, as SDL's tint).
inline std::uint32_t mul255(std::uint32_t x, std::uint32_t k) {
    const std::uint32_t p = x * k;
    // The + 1 keeps a factor of 255 neutral: 255 * 255 gives (65025 + 1 + 254) >> 8 = 255, and
    // without it the result would be 254.
    return (p + 1 + (p >> 8)) >> 8;
}

inline std::uint32_t tinted(std::uint32_t p, Tint t) {
    // The alpha byte is cleared on both ways out, because the callers put their own alpha into the
    // top byte.
    if (t.r == 255 && t.g == 255 && t.b == 255) return p & 0x00FFFFFFu;
    std::uint32_t r = mul255((p >> 16) & 0xFF, t.r), g = mul255((p >> 8) & 0xFF, t.g),
                  b = mul255(p & 0xFF, t.b);
    return r << 16 | g << 8 | b;
}

// rgb (no alpha) at alpha a over d. Red and blue go together in the two halves of one word
// (each product fits its 16 bits), each channel rounded as div255 rounds it.
inline std::uint32_t over(std::uint32_t rgb, std::uint32_t a, std::uint32_t d) {
    // Full alpha replaces the destination, its alpha included, without reading d.
    if (a >= 255) return kAlpha | rgb;
    const std::uint32_t na = 255 - a;
    std::uint32_t rb = (rgb & 0xFF00FFu) * a + (d & 0xFF00FFu) * na + 0x800080u;
    // Each half holds at most 255 * 255 + 128 + 254 = 65407, so blue cannot carry into red. The
    // inner mask drops the red bits that the shift moves into the blue half.
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    std::uint32_t g = ((rgb >> 8) & 0xFFu) * a + ((d >> 8) & 0xFFu) * na + 0x80u;
    g = ((g + (g >> 8)) >> 8) & 0xFFu;
    // An opaque destination stays opaque: at a = 128 the old alpha adds div255(255 * 127) = 127,
    // which makes 255. The colour mix above does not look at the destination's alpha.
    const std::uint32_t da = a + div255((d >> 24) * na);
    return da << 24 | rb | g << 8;
}

// One source pixel drawn onto *out.
inline void put(std::uint32_t* out, std::uint32_t p, Tint tint, Mode mode) {
    const std::uint32_t a = p >> 24;
    if (a == 0) return;
    const std::uint32_t rgb = tinted(p, tint);
    // In solid mode a pixel with any alpha above 0 lands fully opaque, and tint.a plays no part.
    if (mode == Mode::solid) {
        *out = kAlpha | rgb;
        return;
    }
    // The truncated product can reach 0 for faint pixels, such as alpha 1 at tint.a 128; those
    // leave the destination as it was.
    const std::uint32_t k = tint.a == 255 ? a : mul255(a, tint.a);
    if (k == 0) return;
    *out = over(rgb, k, *out);
}

// n source pixels blended onto out as put() blends them one by one: with SSE2 four at a time
// in 16-bit lanes (a transparent pixel blends to what was there, an opaque one to itself, so
// the lanes need no tests).
void blend_run(std::uint32_t* out, const std::uint32_t* src, int n, Tint tint) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), ones = _mm_set1_epi16(255),
                  r128 = _mm_set1_epi16(128);
    // _mm_set_epi16 takes the highest lane first. An unpacked pixel has blue in its lowest lane
    // and alpha in its highest, hence the order 0, r, g, b, once for each of the two pixels.
    const __m128i tint_rgb = _mm_set_epi16(0, tint.r, tint.g, tint.b, 0, tint.r, tint.g, tint.b);
    const __m128i tint_a = _mm_set1_epi16(tint.a);
    const __m128i no_alpha = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i only_alpha = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
    // x * k / 255 truncated, as mul255 does, in lanes (x * k at most 255 * 255).
    auto mul255v = [](__m128i x, __m128i k) {
        // The low 16 bits are the whole product, and the sum below peaks at 65025 + 1 + 254 =
        // 65280, so nothing wraps in a lane.
        __m128i p = _mm_mullo_epi16(x, k);
        return _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(p, _mm_set1_epi16(1)), _mm_srli_epi16(p, 8)), 8);
    };
    auto half = [&](__m128i s, __m128i d) {
        // Each pixel's alpha in all four of its lanes.
        __m128i k = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)),
                                        _MM_SHUFFLE(3, 3, 3, 3));
        // k is the effective alpha that put() works out as mul255(a, tint.a). Here k = 0 needs no
        // early exit, since the blend then gives back d.
        if (tint.a != 255) k = mul255v(k, tint_a);
        __m128i c = white ? s : mul255v(s, tint_rgb);
        c = _mm_and_si128(c, no_alpha);  // the source's alpha lane adds nothing
        const __m128i nk = _mm_sub_epi16(ones, k);
        __m128i t =
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(c, k), _mm_mullo_epi16(d, nk)), r128);
        // k and nk add up to 255, so the weighted sum with its rounding stays within 65407 and
        // fits an unsigned lane. The shifts must be the logical ones, as values above 32767 would
        // look negative to arithmetic shifts.
        t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
        // In the alpha lane c is 0, so t is just the destination's share there and k can be added
        // after the division. The sum does not pass 255.
        return _mm_add_epi16(t, _mm_and_si128(k, only_alpha));  // alpha: k + d * (255 - k) / 255
    };
    // Unaligned loads and stores, because a run may start at any pixel. With n = 10 two rounds do
    // 8 pixels and put() does the last 2.
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        auto* o = reinterpret_cast<__m128i*>(out + i);
        const __m128i d = _mm_loadu_si128(o);
        _mm_storeu_si128(
            o, _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero))));
    }
#endif
    for (; i < n; ++i) put(out + i, src[i], tint, Mode::blend);
}

// n pixels copied: short runs (a tile's row, a sprite's) in a loop of the compiler's own, which
// costs less than a call; long ones by memcpy.
inline void copy_px(std::uint32_t* out, const std::uint32_t* in, int n) {
    if (n <= 64) {
        for (int i = 0; i < n; ++i) out[i] = in[i];
        return;
    }
    std::memcpy(out, in, static_cast<std::size_t>(n) * 4);
}

// Nearest-neighbour steps in 16.16 fixed point: position i of n takes (i * m + m / 2) / n.
struct Steps {
    std::int64_t inc = 0;
    // Widened before the shift so that m << 16 cannot overflow an int. n must not be 0; the
    // callers turn away empty rectangles first.
    Steps(int m, int n) : inc((static_cast<std::int64_t>(m) << 16) / n) {}
    int at(int i, int m) const {
        // The half step samples at the middle of each destination pixel. Going from 2 to 4 takes
        // 0, 0, 1, 1; going from 4 to 2 takes 1 and 3. With m equal to n it gives i itself.
        return std::min(m - 1, static_cast<int>((i * inc + inc / 2) >> 16));
    }
};

}  // namespace

// A run covers x0 up to but not including x1: a row with alphas 0, 9, 9, 0, 5 gives {1, 3} and {4,
// 5}. The ends are kept in 16 bits, which holds for w up to 65535. stride counts pixels, not
// bytes.
Runs find_runs(const std::uint32_t* px, int w, int h, int stride) {
    Runs r;
    r.first.reserve(static_cast<std::size_t>(h) + 1);
    for (int y = 0; y < h; ++y) {
        // Stored even for a row with no runs, so that the rows can be indexed by y.
        r.first.push_back(static_cast<std::uint32_t>(r.runs.size()));
        const std::uint32_t* row = px + static_cast<std::ptrdiff_t>(y) * stride;
        int x = 0;
        while (x < w) {
            while (x < w && (row[x] >> 24) == 0) ++x;
            if (x == w) break;
            int start = x;
            while (x < w && (row[x] >> 24) != 0) ++x;
            r.runs.push_back(
                Runs::Run{static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(x)});
        }
    }
    // One entry past the last row, so that first[y + 1] is valid as the end of every row's runs.
    r.first.push_back(static_cast<std::uint32_t>(r.runs.size()));
    return r;
}

// This is the number of pixels pack() writes for the same runs, and so the room its output needs.
std::size_t shown(const Runs& runs) {
    std::size_t n = 0;
    for (const Runs::Run& r : runs.runs) n += static_cast<std::size_t>(r.x1 - r.x0);
    return n;
}

// Lays the runs end to end and records in runs.at where each begins. Runs {1, 3} and {4, 5} get
// offsets 0 and 2, and the result is 3. Column u of run k is then found at out[at[k] + u - x0].
std::size_t pack(const std::uint32_t* px, int stride, Runs& runs, std::uint32_t* out) {
    runs.at.clear();
    runs.at.reserve(runs.runs.size());
    std::size_t n = 0;
    // first has one entry more than there are rows; the test keeps an empty list from wrapping
    // below 0.
    const std::size_t rows = runs.first.empty() ? 0 : runs.first.size() - 1;
    for (std::size_t y = 0; y < rows; ++y) {
        const std::uint32_t* row = px + static_cast<std::ptrdiff_t>(y) * stride;
        for (std::uint32_t k = runs.first[y]; k < runs.first[y + 1]; ++k) {
            const Runs::Run& r = runs.runs[k];
            runs.at.push_back(static_cast<std::uint32_t>(n));
            // In place the copy only ever moves pixels towards the start.
            std::memmove(out + n, row + r.x0, static_cast<std::size_t>(r.x1 - r.x0) * 4);
            n += static_cast<std::size_t>(r.x1 - r.x0);
        }
    }
    return n;
}

const std::uint32_t* Image::span(int y, int x, int n, std::vector<std::uint32_t>& scratch) const {
    // An unpacked image hands out its own row and leaves scratch alone. For a packed one the
    // result points into scratch and lasts until scratch is next changed.
    if (px) return row(y) + x;
    scratch.assign(static_cast<std::size_t>(n), 0);
    const Runs::Run* all = runs->runs.data();
    for (std::uint32_t k = runs->first[static_cast<std::size_t>(y)];
         k < runs->first[static_cast<std::size_t>(y) + 1]; ++k) {
        // The part of the run inside the window. For x = 2, n = 4 and a run {1, 4}, columns 2 and
        // 3 go to the start of scratch, read from one pixel into the run; the rest stays
        // transparent.
        const int a = std::max<int>(all[k].x0, x), b = std::min<int>(all[k].x1, x + n);
        if (a < b)
            std::memcpy(scratch.data() + (a - x), packed + runs->at[k] + (a - all[k].x0),
                        static_cast<std::size_t>(b - a) * 4);
    }
    return scratch.data();
}

void blit(const Pixels& dst, const Image& img, Rect s, Rect d, bool flip_x, bool flip_y, Tint tint,
          Mode mode, bool opaque) {
    if (s.w <= 0 || s.h <= 0 || d.w <= 0 || d.h <= 0 || !(img.px || (img.packed && img.runs)) ||
        !dst.px)
        return;
    // The source rectangle is not clipped: one that sticks out of the image draws nothing. The
    // destination rectangle is clipped below.
    if (s.x < 0 || s.y < 0 || s.x + s.w > img.w || s.y + s.h > img.h) return;
    // Clipping keeps d itself unchanged, so that source positions are still counted from its true
    // corner. With d.x = -3 and d.w = 10, columns 0 to 6 are drawn and the first takes source
    // offset 3.
    const int x0 = std::max(d.x, 0), x1 = std::min(d.x + d.w, dst.w);
    const int y0 = std::max(d.y, 0), y1 = std::min(d.y + d.h, dst.h);
    if (x1 <= x0 || y1 <= y0) return;
    if (mode == Mode::blend && tint.a == 0) return;

    const bool unscaled = s.w == d.w && s.h == d.h;
    if (unscaled && !flip_x && !flip_y && tint.plain() &&
        (opaque || mode == Mode::solid || !img.translucent)) {
        // Copies: every pixel drawn comes out as it is, opaque.
        const int u0 = s.x + (x0 - d.x), u1 = s.x + (x1 - d.x);
        // A translucent image without the opaque flag gets here in solid mode alone, where each
        // pixel that shows must end up with alpha 255.
        const bool force_alpha = img.translucent && !opaque;
        for (int y = y0; y < y1; ++y) {
            if (dst.hidden(y)) continue;
            const int v = s.y + (y - d.y);
            std::uint32_t* row = dst.row(y);
            const int shift = d.x - s.x;  // source column u lands on row[u + shift]
            // Packed images hold no pixels between runs, so even with opaque set those gaps leave
            // the destination untouched.
            if (!img.px) {                // packed: run by run
                const Runs& r = *img.runs;
                for (std::uint32_t k = r.first[static_cast<std::size_t>(v)];
                     k < r.first[static_cast<std::size_t>(v) + 1]; ++k) {
                    const Runs::Run& run = r.runs[k];
                    const int a = std::max<int>(run.x0, u0), b = std::min<int>(run.x1, u1);
                    if (a >= b) continue;
                    const std::uint32_t* from = img.packed + r.at[k] + (a - run.x0);
                    if (force_alpha) {
                        for (int u = a; u < b; ++u) row[u + shift] = from[u - a] | kAlpha;
                    } else {
                        copy_px(row + a + shift, from, b - a);
                    }
                }
                continue;
            }
            const std::uint32_t* src = img.row(v);
            // opaque is the caller's word that alpha needs no test: the whole span is copied,
            // transparent pixels included.
            if (opaque) {
                copy_px(row + x0, src + u0, u1 - u0);
                continue;
            }
            if (!img.runs) {
                for (int u = u0; u < u1; ++u)
                    if (src[u] >> 24) row[u + shift] = src[u] | kAlpha;
                continue;
            }
            const Runs& r = *img.runs;
            const Runs::Run* run = r.runs.data() + r.first[static_cast<std::size_t>(v)];
            const Runs::Run* end = r.runs.data() + r.first[static_cast<std::size_t>(v) + 1];
            // Runs end in order: skip those that end before u0.
            while (run != end && run->x1 <= u0) ++run;
            // Runs are in order from left to right, so the first one that starts at or past u1
            // ends the row.
            for (; run != end && run->x0 < u1; ++run) {
                const int a = std::max<int>(run->x0, u0), b = std::min<int>(run->x1, u1);
                if (force_alpha) {
                    for (int u = a; u < b; ++u) row[u + shift] = src[u] | kAlpha;
                } else {
                    copy_px(row + a + shift, src + a, b - a);
                }
            }
        }
        return;
    }

    // A horizontal flip or another width would no longer map a run onto neighbouring pixels in the
    // same order, so those cases go to the pixel loop below.
    if (s.w == d.w && !flip_x && img.runs) {
        // Tinted or blended at its own width (any height, either way up): only along the runs
        // that show, four pixels at a time where it blends.
        const int u0 = s.x + (x0 - d.x), u1 = s.x + (x1 - d.x), shift = d.x - s.x;
        const Runs& r = *img.runs;
        const Steps sy(s.h, d.h);
        for (int y = y0; y < y1; ++y) {
            if (dst.hidden(y)) continue;
            int v = s.h == d.h ? y - d.y : sy.at(y - d.y, s.h);
            // The flip is applied after scaling and within the source rectangle: with s.h = 4 the
            // top row drawn reads row s.y + 3.
            v = s.y + (flip_y ? s.h - 1 - v : v);
            std::uint32_t* row = dst.row(y);
            for (std::uint32_t k = r.first[static_cast<std::size_t>(v)];
                 k < r.first[static_cast<std::size_t>(v) + 1]; ++k) {
                const Runs::Run& run = r.runs[k];
                const int a = std::max<int>(run.x0, u0), b = std::min<int>(run.x1, u1);
                if (a >= b) continue;
                // Both forms point at column a, so the loops below count from 0 whether or not the
                // image is packed.
                const std::uint32_t* from =
                    img.px ? img.row(v) + a : img.packed + r.at[k] + (a - run.x0);
                if (mode == Mode::blend) {
                    blend_run(row + a + shift, from, b - a, tint);
                } else {
                    for (int u = a; u < b; ++u) put(row + u + shift, from[u - a], tint, mode);
                }
            }
        }
        return;
    }

    // Everything else, pixel by pixel.
    thread_local std::vector<int> cols;
    // Kept between calls to save allocations, one set for each thread.
    thread_local std::vector<std::uint32_t> scratch;
    // The source column of each visible destination column is worked out once and used again for
    // every row.
    cols.resize(static_cast<std::size_t>(x1 - x0));
    const Steps sx(s.w, d.w), sy(s.h, d.h);
    for (int x = x0; x < x1; ++x) {
        int u = unscaled ? x - d.x : sx.at(x - d.x, s.w);
        cols[static_cast<std::size_t>(x - x0)] = flip_x ? s.w - 1 - u : u;  // from s.x
    }
    for (int y = y0; y < y1; ++y) {
        if (dst.hidden(y)) continue;
        int v = unscaled ? y - d.y : sy.at(y - d.y, s.h);
        // The span starts at s.x, which is why the entries of cols leave s.x out.
        const std::uint32_t* src = img.span(s.y + (flip_y ? s.h - 1 - v : v), s.x, s.w, scratch);
        std::uint32_t* out = dst.row(y);
        for (int x = x0; x < x1; ++x)
            put(out + x, src[cols[static_cast<std::size_t>(x - x0)]], tint, mode);
    }
}

void blit_turned(const Pixels& dst, const Image& img, Rect s, double left, double top, double w,
                 double h, double cx, double cy, double degrees, bool flip_x, bool flip_y,
                 Tint tint, Mode mode) {
    if (s.w <= 0 || s.h <= 0 || !(w > 0) || !(h > 0) || !(img.px || (img.packed && img.runs)) ||
        !dst.px)
        return;
    if (s.x < 0 || s.y < 0 || s.x + s.w > img.w || s.y + s.h > img.h) return;
    // One NaN or infinity among the terms makes the sum non-finite, so a single test covers them
    // all before the casts to int below.
    if (!std::isfinite(left + top + w + h + cx + cy + degrees)) return;
    // The copy has px set, so the call below does not come back into this branch. It borrows part,
    // which outlives that call.
    if (!img.px) {  // packed: the part unpacked first, then drawn from that
        std::vector<std::uint32_t> part(static_cast<std::size_t>(s.w) *
                                        static_cast<std::size_t>(s.h)),
            row;
        for (int v = 0; v < s.h; ++v) {
            const std::uint32_t* from = img.span(s.y + v, s.x, s.w, row);
            std::copy(from, from + s.w, part.begin() + static_cast<std::ptrdiff_t>(v) * s.w);
        }
        Image plain;
        plain.px = part.data();
        plain.w = plain.stride = s.w;
        plain.h = s.h;
        plain.translucent = img.translucent;
        blit_turned(dst, plain, Rect{0, 0, s.w, s.h}, left, top, w, h, cx, cy, degrees, flip_x,
                    flip_y, tint, mode);
        return;
    }
    if (mode == Mode::blend && tint.a == 0) return;
    // With y pointing down, positive degrees turn clockwise on the screen.
    const double th = degrees * 3.14159265358979323846 / 180.0;
    const double c = std::cos(th), sn = std::sin(th);
    const double px = left + cx, py = top + cy;  // the pivot
    // The turned rectangle's bounding box.
    double bx0 = 1e300, bx1 = -1e300, by0 = 1e300, by1 = -1e300;
    for (int k = 0; k < 4; ++k) {
        // Bit 0 of k picks the left or right edge and bit 1 the top or bottom, which gives the
        // four corners relative to the pivot.
        double x = (k & 1 ? w : 0) - cx, y = (k & 2 ? h : 0) - cy;
        double X = px + x * c - y * sn, Y = py + x * sn + y * c;
        bx0 = std::min(bx0, X), bx1 = std::max(bx1, X), by0 = std::min(by0, Y),
        by1 = std::max(by1, Y);
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(bx0))),
              x1 = std::min(dst.w, static_cast<int>(std::ceil(bx1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(by0))),
              y1 = std::min(dst.h, static_cast<int>(std::ceil(by1)));
    for (int y = y0; y < y1; ++y) {
        if (dst.hidden(y)) continue;
        std::uint32_t* out = dst.row(y);
        // Going from destination pixels back to the source leaves no holes. At 90 degrees with the
        // pivot at the corner, an offset of (-1.5, 2.5) comes back as (2.5, 1.5) in the upright
        // rectangle.
        const double ry = y + 0.5 - py;
        for (int x = x0; x < x1; ++x) {
            const double rx = x + 0.5 - px;
            // Turned back: where in the upright rectangle this pixel's centre lies.
            const double lx = rx * c + ry * sn + cx, ly = -rx * sn + ry * c + cy;
            if (!(lx >= 0 && lx < w && ly >= 0 && ly < h)) continue;
            // Scales to source pixels: lx = 2.5 of w = 10 with s.w = 4 gives column 1. The min
            // guards against rounding up to s.w at the far edge.
            int u = std::min(s.w - 1, static_cast<int>(lx * s.w / w));
            int v = std::min(s.h - 1, static_cast<int>(ly * s.h / h));
            if (flip_x) u = s.w - 1 - u;
            if (flip_y) v = s.h - 1 - v;
            put(out + x, img.row(s.y + v)[s.x + u], tint, mode);
        }
    }
}

void fill(const Pixels& dst, Rect r, Tint colour, Mode mode) {
    const int x0 = std::max(r.x, 0), x1 = std::min(r.x + r.w, dst.w);
    const int y0 = std::max(r.y, 0), y1 = std::min(r.y + r.h, dst.h);
    if (x1 <= x0 || y1 <= y0 || !dst.px) return;
    const std::uint32_t rgb = static_cast<std::uint32_t>(colour.r) << 16 |
                              static_cast<std::uint32_t>(colour.g) << 8 | colour.b;
    // Solid mode ignores colour.a, so even a colour with alpha 0 is painted opaque there.
    if (mode == Mode::solid || colour.a == 255) {
        for (int y = y0; y < y1; ++y)
            if (!dst.hidden(y)) std::fill(dst.row(y) + x0, dst.row(y) + x1, kAlpha | rgb);
        return;
    }
    if (colour.a == 0) return;
    // over() with the colour's share worked out once.
    const std::uint32_t a = colour.a, na = 255 - a;
#if defined(__SSE2__)
    // Four pixels at a time in 16-bit lanes, rounded exactly as over() rounds.
    const __m128i zero = _mm_setzero_si128(), vna = _mm_set1_epi16(static_cast<short>(na));
    // Products above 32767 turn negative as short but keep the same 16 bits, which is all the lane
    // arithmetic uses. The alpha lanes get just the rounding 128, because their share is added
    // after the division.
    const __m128i add = _mm_set_epi16(
        128, static_cast<short>(colour.r * a + 128), static_cast<short>(colour.g * a + 128),
        static_cast<short>(colour.b * a + 128), 128, static_cast<short>(colour.r * a + 128),
        static_cast<short>(colour.g * a + 128), static_cast<short>(colour.b * a + 128));
    const __m128i alpha =
        _mm_set_epi16(static_cast<short>(a), 0, 0, 0, static_cast<short>(a), 0, 0, 0);
    auto four = [&](__m128i d) {
        auto half = [&](__m128i h) {
            __m128i t =
                _mm_add_epi16(_mm_mullo_epi16(h, vna), add);  // at most 255 * 255 + 128: fits
            t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
            return _mm_add_epi16(t, alpha);
        };
        return _mm_packus_epi16(half(_mm_unpacklo_epi8(d, zero)), half(_mm_unpackhi_epi8(d, zero)));
    };
#endif
    // For the pixels left over after the groups of four, or the whole row without SSE2. The
    // rounding terms are already included here.
    const std::uint32_t src_rb = (rgb & 0xFF00FFu) * a + 0x800080u,
                        src_g = ((rgb >> 8) & 0xFFu) * a + 0x80u;
    for (int y = y0; y < y1; ++y) {
        if (dst.hidden(y)) continue;
        std::uint32_t* out = dst.row(y);
        int x = x0;
#if defined(__SSE2__)
        for (; x + 4 <= x1; x += 4) {
            auto* p = reinterpret_cast<__m128i*>(out + x);
            _mm_storeu_si128(p, four(_mm_loadu_si128(p)));
        }
#endif
        for (; x < x1; ++x) {
            const std::uint32_t d = out[x];
            std::uint32_t rb = src_rb + (d & 0xFF00FFu) * na;
            rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
            std::uint32_t g = src_g + ((d >> 8) & 0xFFu) * na;
            g = ((g + (g >> 8)) >> 8) & 0xFFu;
            std::uint32_t da = (d >> 24) * na + 128;
            da = a + ((da + (da >> 8)) >> 8);
            out[x] = da << 24 | rb | g << 8;
        }
    }
}

// Fills each row from its leftmost to its rightmost edge crossing, which is exact for convex
// quads; a notch in a concave one is filled too. The corners must go round the outline, in either
// direction.
void fill_quad(const Pixels& dst, const double (&x)[4], const double (&y)[4], Tint colour,
               Mode mode) {
    if (!dst.px) return;
    double ymin = y[0], ymax = y[0];
    for (int k = 1; k < 4; ++k) ymin = std::min(ymin, y[k]), ymax = std::max(ymax, y[k]);
    if (!std::isfinite(ymin) || !std::isfinite(ymax)) return;
    // Rows whose centres lie in [ymin, ymax).
    const int r0 = std::max(0, static_cast<int>(std::ceil(ymin - 0.5)));
    // The half-open range lets quads that share a horizontal edge meet without blending a row
    // twice: ymin = 2.5 starts at row 2, and ymax = 4.5 ends before row 4.
    const int r1 = std::min(dst.h, static_cast<int>(std::ceil(ymax - 0.5)));
    for (int row = r0; row < r1; ++row) {
        const double yc = row + 0.5;
        double xl = 1e300, xr = -1e300;
        for (int k = 0; k < 4; ++k) {
            const double ax = x[k], ay = y[k], bx = x[(k + 1) % 4], by = y[(k + 1) % 4];
            // Level edges are skipped, as they would divide by 0; their end points are found
            // through the neighbouring edges. A corner exactly on yc counts for both of its edges,
            // which does no harm to a minimum and maximum.
            if (ay == by || yc < std::min(ay, by) || yc > std::max(ay, by)) continue;
            const double xi = ax + (yc - ay) * (bx - ax) / (by - ay);
            xl = std::min(xl, xi), xr = std::max(xr, xi);
        }
        if (!(xr > xl)) continue;
        // Columns whose centres lie in [xl, xr).
        const int c0 = std::max(0, static_cast<int>(std::ceil(xl - 0.5)));
        const int c1 = std::min(dst.w, static_cast<int>(std::ceil(xr - 0.5)));
        // fill() does the test for hidden rows and the blending.
        if (c1 > c0) fill(dst, Rect{c0, row, c1 - c0, 1}, colour, mode);
    }
}

// Replaces destination pixels outright, alpha included, without blending. The two buffers must not
// overlap, since rows are copied with memcpy.
void stretch(const Pixels& dst, const Pixels& src, Rect d) {
    if (!dst.px || !src.px || src.w <= 0 || src.h <= 0 || d.w <= 0 || d.h <= 0) return;
    const int x0 = std::max(d.x, 0), x1 = std::min(d.x + d.w, dst.w);
    const int y0 = std::max(d.y, 0), y1 = std::min(d.y + d.h, dst.h);
    if (x1 <= x0 || y1 <= y0) return;
    thread_local std::vector<int> cols;
    cols.resize(static_cast<std::size_t>(x1 - x0));
    const Steps sx(src.w, d.w), sy(src.h, d.h);
    for (int x = x0; x < x1; ++x) cols[static_cast<std::size_t>(x - x0)] = sx.at(x - d.x, src.w);
    const bool same_w = src.w == d.w;
    // Needs the full width unclipped, because the doubling loop writes all 2 * src.w columns from
    // x0 on. It gives the same columns as Steps, which maps i to i / 2 here.
    const bool twice = d.w == 2 * src.w && d.x == x0 && x1 - x0 == d.w;  // the menus' 2x view
    // No source row is -1, so the first row drawn is always read from src and the copy from y - 1
    // reads a row this call has written.
    int last_v = -1;
    for (int y = y0; y < y1; ++y) {
        const int v = sy.at(y - d.y, src.h);
        std::uint32_t* out = dst.row(y) + x0;
        if (v == last_v) {  // the same source row as the row above: copy that
            std::memcpy(out, dst.row(y - 1) + x0, static_cast<std::size_t>(x1 - x0) * 4);
            continue;
        }
        last_v = v;
        const std::uint32_t* in = src.row(v);
        if (same_w) {
            std::memcpy(out, in + (x0 - d.x), static_cast<std::size_t>(x1 - x0) * 4);
            continue;
        }
        if (twice) {
            for (int x = 0; x < src.w; ++x) out[2 * x] = out[2 * x + 1] = in[x];
            continue;
        }
        for (int x = 0; x < x1 - x0; ++x) out[x] = in[cols[static_cast<std::size_t>(x)]];
    }
}

bool all_alpha_at_least(const Pixels& p, std::uint8_t alpha) {
    // Alpha is the top byte, so whole pixels can be compared without masking: for alpha 0x80,
    // 0x7FFFFFFF is below 0x80000000 and 0x80000000 is not.
    const std::uint32_t min = static_cast<std::uint32_t>(alpha) << 24;
    for (int y = 0; y < p.h; ++y) {
        const std::uint32_t* row = p.row(y);
        std::uint32_t least = 0xFFFFFFFFu;  // a reduction the compiler vectorises
        for (int x = 0; x < p.w; ++x) least = std::min(least, row[x]);
        // Stops after the first row that fails. An image with no pixels passes.
        if (least < min) return false;
    }
    return true;
}

}  // namespace qm::soft
