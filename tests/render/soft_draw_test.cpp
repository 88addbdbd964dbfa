// The CPU blitter on its own: the ways one drawing can be done must agree pixel for pixel.
#include "platform/soft/soft_draw.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace qm::soft {
namespace {

struct Canvas {
    int w, h;
    std::vector<std::uint32_t> px;
    std::vector<std::uint8_t> skip;
    Canvas(int cw, int ch, std::uint32_t fill)
        : w(cw), h(ch), px(static_cast<std::size_t>(cw * ch), fill) {}
    Pixels pixels() {
        Pixels p{px.data(), w, h, w};
        if (!skip.empty()) p.skip = skip.data();
        return p;
    }
    std::uint32_t at(int x, int y) const { return px[static_cast<std::size_t>(y * w + x)]; }
};

// Four pixels at a time and one at a time give the same blend: each pixel of a row of seven
// (four together, three alone) over every background.
TEST(SoftDraw, ABlendedRectangleRoundsAlikeInEveryColumn) {
    std::mt19937 rng(3);
    for (int k = 0; k < 2000; ++k) {
        const std::uint32_t d = rng();
        Canvas c(7, 1, d);
        Tint t{static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
               static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(1 + rng() % 254)};
        fill(c.pixels(), Rect{0, 0, 7, 1}, t, Mode::blend);
        for (int x = 1; x < 7; ++x)
            ASSERT_EQ(c.at(x, 0), c.at(0, 0)) << "column " << x << " alpha " << int(t.a);
    }
}

// A sheet with see-through gaps and translucent edges, drawn from its pixels and from its
// packed runs, every way the blitter draws: unscaled, scaled, mirrored, tinted, turned.
TEST(SoftDraw, APackedImageDrawsAsItsPixelsDo) {
    const int w = 40, h = 24;
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w * h));
    std::mt19937 rng(5);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t a = (x / 5 + y / 3) % 3 == 0 ? 0 : (x % 7 == 0 ? 128 : 255);
            px[static_cast<std::size_t>(y * w + x)] = a << 24 | (rng() & 0xFFFFFFu);
        }
    Runs runs = find_runs(px.data(), w, h, w);
    std::vector<std::uint32_t> packed(px.size());
    Runs packed_runs = runs;
    packed.resize(pack(px.data(), w, packed_runs, packed.data()));
    Image plain{px.data(), nullptr, w, h, w, &runs, true};
    Image small{nullptr, packed.data(), w, h, w, &packed_runs, true};

    struct Case {
        Rect s, d;
        bool fx, fy;
        Tint tint;
        Mode mode;
        double turn;
    } cases[] = {
        {{0, 0, 40, 24}, {3, 2, 40, 24}, false, false, {}, Mode::solid, 0},
        {{5, 3, 30, 17}, {-4, -2, 30, 17}, false, false, {}, Mode::blend, 0},
        {{5, 3, 30, 17}, {1, 1, 61, 29}, true, false, {200, 100, 50, 255}, Mode::blend, 0},
        {{0, 0, 40, 24}, {2, 0, 27, 50}, false, true, {255, 255, 255, 90}, Mode::blend, 0},
        {{0, 0, 40, 24}, {10, 10, 40, 24}, false, false, {90, 255, 255, 255}, Mode::solid, 0},
        {{2, 2, 20, 20}, {20, 20, 30, 30}, true, false, {}, Mode::solid, 33},
    };
    for (const Case& k : cases) {
        Canvas a(80, 60, 0xFF203040u), b(80, 60, 0xFF203040u);
        a.skip.assign(60, 0);
        b.skip.assign(60, 0);
        a.skip[9] = b.skip[9] = 1;  // one row drawn later by something else
        if (k.turn != 0) {
            blit_turned(a.pixels(), plain, k.s, k.d.x, k.d.y, k.d.w, k.d.h, 4, 6, k.turn, k.fx,
                        k.fy, k.tint, k.mode);
            blit_turned(b.pixels(), small, k.s, k.d.x, k.d.y, k.d.w, k.d.h, 4, 6, k.turn, k.fx,
                        k.fy, k.tint, k.mode);
        } else {
            blit(a.pixels(), plain, k.s, k.d, k.fx, k.fy, k.tint, k.mode);
            blit(b.pixels(), small, k.s, k.d, k.fx, k.fy, k.tint, k.mode);
        }
        int drawn = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x) {
                ASSERT_EQ(a.at(x, y), b.at(x, y))
                    << "case " << (&k - cases) << " at " << x << "," << y;
                drawn += a.at(x, y) != 0xFF203040u;
                if (y == 9) ASSERT_EQ(a.at(x, y), 0xFF203040u) << "a hidden row was drawn into";
            }
        EXPECT_GT(drawn, 100) << "case " << (&k - cases);
    }
}

// Blending along runs (four at a time) and pixel by pixel (the mirrored path) agree: an image
// drawn mirrored and its mirror image drawn straight give the same pixels, tinted or not.
TEST(SoftDraw, BlendingAlongRunsAndPixelByPixelAgree) {
    const int w = 23, h = 9;
    std::mt19937 rng(11);
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w * h)), mirror(px.size());
    for (auto& p : px) {
        const std::uint32_t a = rng() % 4 == 0 ? 0 : rng() % 3 == 0 ? 255 : rng() & 0xFF;
        p = a << 24 | (rng() & 0xFFFFFFu);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            mirror[static_cast<std::size_t>(y * w + x)] =
                px[static_cast<std::size_t>(y * w + w - 1 - x)];
    Runs runs = find_runs(mirror.data(), w, h, w);
    Image straight{mirror.data(), nullptr, w, h, w, &runs, true};
    Image flipped{px.data(), nullptr, w, h, w, nullptr, true};
    for (Tint t :
         {Tint{}, Tint{255, 255, 255, 100}, Tint{30, 200, 120, 255}, Tint{250, 5, 90, 201}}) {
        Canvas a(30, 12, 0), b(30, 12, 0);
        for (std::size_t i = 0; i < a.px.size(); ++i) a.px[i] = b.px[i] = rng();
        blit(a.pixels(), straight, Rect{0, 0, w, h}, Rect{3, 2, w, h}, false, false, t,
             Mode::blend);
        blit(b.pixels(), flipped, Rect{0, 0, w, h}, Rect{3, 2, w, h}, true, false, t, Mode::blend);
        for (std::size_t i = 0; i < a.px.size(); ++i)
            ASSERT_EQ(a.px[i], b.px[i]) << "pixel " << i << " tint alpha " << int(t.a);
    }
}

}  // namespace
}  // namespace qm::soft
