// Pixel tests of the SDL renderer on a software canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/draw.hpp"
#include "engine/engine.hpp"
#include "engine/sprites.hpp"
#include "frame/game.hpp"
#include "platform/headless/headless_host.hpp"
#include "render/canvas.hpp"

namespace qm::test {
namespace {

// Alpha stays at its default of 255, so an exact comparison with these also requires the canvas
// pixel to be opaque.
const Rgba kGrey{50, 50, 50};
const Rgba kBlackPx{0, 0, 0};
const Rgba kShadowPx{kTextShadow.r, kTextShadow.g, kTextShadow.b};
const Rgba kR{255, 0, 0}, kG{0, 255, 0}, kB{0, 0, 255}, kW{255, 255, 255};

// Compares colour only, leaving alpha out, with a tolerance per channel for results that involve
// rounding.
bool near(const Rgba& a, const Rgba& b, int tol) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// Must be called inside a frame, before the drawing under test. It makes a pixel that was skipped
// differ from one that was painted black.
void grey_background(Canvas& c) {
    c.out->rect(0, 0, c.w, c.h, Color{50, 50, 50}, 1, false, false);
}

// With blending off, a source pixel is either copied at full strength or skipped, and alpha 0 is
// the only one skipped here. The four pixels land on x = 2 to 5 of row 1.
TEST(SdlRenderer, WithoutBlendingTheAlphaTestDecidesAndDrawingAlphaIsIgnored) {
    Canvas c(8, 4);
    int img = c.image({{{200, 0, 0, 128}, {0, 200, 0, 0}, {0, 0, 200, 1}, {10, 20, 30, 255}}});
    c.begin();
    grey_background(c);
    // After the source rectangle come position, origin, the two scales, angle, tint, drawing alpha
    // and blending. The 0.3 would turn 200 into something far darker if it were heeded.
    c.out->image({img, 0, 0, 4, 1}, 2, 1, 0, 0, 1, 1, 0, kWhite, 0.3, false);
    c.end();
    EXPECT_EQ(c.at(2, 1), (Rgba{200, 0, 0})) << "half transparent: drawn opaque";
    EXPECT_EQ(c.at(3, 1), kGrey) << "fully transparent: not drawn";
    EXPECT_EQ(c.at(4, 1), (Rgba{0, 0, 200})) << "alpha 1/255: drawn opaque";
    EXPECT_EQ(c.at(5, 1), (Rgba{10, 20, 30}));
    EXPECT_EQ(c.at(6, 1), kGrey);
}

// The pixel's alpha and the drawing alpha multiply: 128/255 * 0.5 is about 0.25, so red over black
// comes to about 64. The tolerance of 2 leaves room for rounding.
TEST(SdlRenderer, WithBlendingBothAlphasBlend) {
    struct Case {
        int pixel_alpha;
        double draw_alpha;
        Rgba want;  // red over black
    } cases[] = {
        {255, 1, {255, 0, 0}},  {255, 0.5, {128, 0, 0}}, {128, 1, {128, 0, 0}},
        {128, 0.5, {64, 0, 0}}, {0, 1, {0, 0, 0}},       {255, 0, {0, 0, 0}},
    };
    for (const Case& k : cases) {
        // A fresh canvas for each case keeps the black underneath free of the previous blend.
        Canvas c(4, 4);
        int img = c.image({{{255, 0, 0, k.pixel_alpha}}});
        c.begin();
        c.out->image({img, 0, 0, 1, 1}, 1, 1, 0, 0, 2, 2, 0, kWhite, k.draw_alpha, true);
        c.end();
        EXPECT_TRUE(near(c.at(1, 1), k.want, 2))
            << k.pixel_alpha << " " << k.draw_alpha << " " << c.at(1, 1);
        // The single pixel is drawn at scale 2 and covers (1, 1) to (2, 2), so this is its far
        // corner.
        EXPECT_TRUE(near(c.at(2, 2), k.want, 2));
    }
}

// A column i of the image spans x = 10 + (i - 1) * xs to 10 + i * xs. At scale 2 red covers 8 and
// 9; at scale -2 it runs from 12 down to 10, so it covers pixels 10 and 11, and white ends up at 4
// and 5.
TEST(SdlRenderer, NegativeScalesMirrorAboutTheOrigin) {
    // Four columns R G B W, two rows; origin at column 1, row 0; drawn at (10, 4).
    struct Case {
        double xs, ys;
        std::vector<std::pair<int, Rgba>> row;  // expected colours along the origin's row
        int top;                                // first row drawn
        int rows;
    } cases[] = {
        {1, 1, {{8, kGrey}, {9, kR}, {10, kG}, {11, kB}, {12, kW}, {13, kGrey}}, 4, 2},
        {-1, 1, {{6, kGrey}, {7, kW}, {8, kB}, {9, kG}, {10, kR}, {11, kGrey}}, 4, 2},
        {2,
         1,
         {{7, kGrey}, {8, kR}, {9, kR}, {10, kG}, {11, kG}, {12, kB}, {15, kW}, {16, kGrey}},
         4,
         2},
        {-2,
         1,
         {{12, kGrey}, {11, kR}, {10, kR}, {9, kG}, {8, kG}, {7, kB}, {4, kW}, {3, kGrey}},
         4,
         2},
        {1, -1, {{9, kR}, {10, kG}, {11, kB}, {12, kW}}, 2, 2},
    };
    for (const Case& k : cases) {
        Canvas c(24, 10);
        int img = c.image({{kR, kG, kB, kW}, {kR, kG, kB, kW}});
        c.begin();
        grey_background(c);
        // Origin row 0: mirrored vertically, the image lies above the origin (rows 3 and 2).
        c.out->image({img, 0, 0, 4, 2}, 10, 4, 1, 0, k.xs, k.ys, 0, kWhite, 1, false);
        c.end();
        // The row of the image that touches the origin: it lies just below y = 4 when upright and
        // just above it when mirrored.
        int y = k.ys > 0 ? 4 : 3;
        for (const auto& [x, want] : k.row)
            EXPECT_EQ(c.at(x, y), want) << "scale " << k.xs << "," << k.ys << " x=" << x;
        // Column 10 is covered in every case, so it serves to check the vertical extent: grey just
        // outside, ink on the first and last rows.
        EXPECT_EQ(c.at(10, k.top - 1), kGrey) << k.xs << "," << k.ys;
        EXPECT_NE(c.at(10, k.top), kGrey) << k.xs << "," << k.ys;
        EXPECT_NE(c.at(10, k.top + k.rows - 1), kGrey) << k.xs << "," << k.ys;
        EXPECT_EQ(c.at(10, k.top + k.rows), kGrey) << k.xs << "," << k.ys;
    }
}

// Each pixel becomes a 2 × 2 block. After the turn the image's x axis points up and its y axis
// points right, so red fills rows 9 and 8, green 7 and 6, blue 5 and 4, all in columns 10 and 11.
TEST(SdlRenderer, AngleTurnsCounterClockwiseAboutTheOrigin) {
    Canvas c(20, 20);
    int img = c.image({{kR, kG, kB}});
    c.begin();
    grey_background(c);
    // Pointing right; a quarter turn makes it point up from the origin.
    c.out->image({img, 0, 0, 3, 1}, 10, 10, 0, 0, 2, 2, 90, kWhite, 1, false);
    c.end();
    EXPECT_EQ(c.at(10, 9), kR);
    EXPECT_EQ(c.at(11, 8), kR);
    EXPECT_EQ(c.at(10, 7), kG);
    EXPECT_EQ(c.at(11, 5), kB);
    EXPECT_EQ(c.at(10, 11), kGrey) << "nothing below the origin";
    EXPECT_EQ(c.at(13, 9), kGrey) << "nothing to the right";
}

// Each channel becomes value * tint / 255. For the grey pixel under tint 128 that is 100 * 128 /
// 255, about 50.2, hence a tolerance there; tints of 0 and 255 give exact results.
TEST(SdlRenderer, ColourTintMultiplies) {
    Canvas c(4, 1);
    int img = c.image({{{255, 255, 255, 255}, {100, 100, 100, 255}}});
    c.begin();
    c.out->image({img, 0, 0, 2, 1}, 0, 0, 0, 0, 1, 1, 0, Color{255, 128, 0}, 1, false);
    c.out->image({img, 0, 0, 2, 1}, 2, 0, 0, 0, 1, 1, 0, Color{255, 0, 255}, 1, false);
    c.end();
    EXPECT_EQ(c.at(0, 0), (Rgba{255, 128, 0}));
    EXPECT_TRUE(near(c.at(1, 0), Rgba{100, 50, 0}, 1)) << c.at(1, 0);
    EXPECT_EQ(c.at(2, 0), (Rgba{255, 0, 255}));
    EXPECT_EQ(c.at(3, 0), (Rgba{100, 0, 100}));
}

// Source rectangles are cut to the sheet and unknown image ids are skipped, so a bad sprite
// reference leaves the background as it was instead of failing.
TEST(SdlRenderer, PartsOfASheetAndBadIdsDrawOnlyWhatExists) {
    Canvas c(8, 2);
    int img = c.image({{kR, kG, kB, kW}});
    c.begin();
    grey_background(c);
    c.out->image({img, 2, 0, 1, 1}, 0, 0, 0, 0, 1, 1, 0, kWhite, 1, false);
    // Asks for columns 3 to 6 of a sheet four columns wide. Only column 3 exists, so one white
    // pixel is drawn at x = 2 and x = 3 stays grey.
    c.out->image({img, 3, 0, 4, 1}, 2, 0, 0, 0, 1, 1, 0, kWhite, 1, false);  // runs off the sheet
    c.out->image({img + 5, 0, 0, 1, 1}, 5, 0, 0, 0, 1, 1, 0, kWhite, 1, false);
    c.out->image({-1, 0, 0, 1, 1}, 6, 0, 0, 0, 1, 1, 0, kWhite, 1, false);
    c.end();
    EXPECT_EQ(c.at(0, 0), kB);
    EXPECT_EQ(c.at(1, 0), kGrey);
    EXPECT_EQ(c.at(2, 0), kW);
    EXPECT_EQ(c.at(3, 0), kGrey);
    EXPECT_EQ(c.at(5, 0), kGrey);
    EXPECT_EQ(c.at(6, 0), kGrey);
    // A file that cannot be loaded yields -1, the very id that was drawn without effect above.
    EXPECT_EQ(c.out->load_image("/nonexistent/quillmoor/none.png"), -1);
}

// The right and bottom edges are left out: the rectangle from (2, 2) to (6, 5) fills columns 2 to
// 5 and rows 2 to 4. Neighbouring rectangles can thus share an edge without overlapping.
TEST(SdlRenderer, RectanglesAreHalfOpenAndOutlinesDrawTheBorder) {
    Canvas c(24, 12);
    c.begin();
    c.out->rect(2, 2, 6, 5, Color{255, 0, 0}, 1, false, false);
    // The outline keeps to the same half-open area, so its border lies on columns 10 and 15 and
    // rows 2 and 7.
    c.out->rect(10, 2, 16, 8, Color{0, 255, 0}, 1, true, false);
    c.end();
    EXPECT_EQ(c.at(2, 2), kR);
    EXPECT_EQ(c.at(5, 4), kR);
    EXPECT_EQ(c.at(6, 4), kBlackPx);
    EXPECT_EQ(c.at(5, 5), kBlackPx);
    EXPECT_EQ(c.at(1, 2), kBlackPx);
    for (auto [x, y] :
         {std::pair{10, 2}, {15, 2}, {10, 7}, {15, 7}, {12, 2}, {12, 7}, {10, 5}, {15, 5}})
        EXPECT_EQ(c.at(x, y), kG) << x << "," << y;
    // Three points inside the outline, which must stay empty, mixed with three just outside its
    // right, bottom and left sides.
    for (auto [x, y] : {std::pair{11, 3}, {14, 6}, {12, 5}, {16, 5}, {12, 8}, {9, 5}})
        EXPECT_EQ(c.at(x, y), kBlackPx) << x << "," << y;
}

// The width is spread evenly about the given coordinate: width 3 at y = 12 covers rows 11 to 13,
// and width 1 covers its own row or column alone. Samples are taken along the middle, so nothing
// is said here about how the ends are drawn.
TEST(SdlRenderer, LinesHaveAWidth) {
    Canvas c(20, 20);
    c.begin();
    c.out->line(2, 5, 12, 5, 1, Color{255, 0, 0}, 1, false);
    c.out->line(2, 12, 12, 12, 3, Color{0, 255, 0}, 1, false);
    c.out->line(16, 2, 16, 15, 1, Color{0, 0, 255}, 1, false);
    c.end();
    EXPECT_EQ(c.at(7, 5), kR);
    EXPECT_EQ(c.at(7, 4), kBlackPx);
    EXPECT_EQ(c.at(7, 6), kBlackPx);
    EXPECT_EQ(c.at(7, 11), kG);
    EXPECT_EQ(c.at(7, 12), kG);
    EXPECT_EQ(c.at(7, 13), kG);
    EXPECT_EQ(c.at(7, 10), kBlackPx);
    EXPECT_EQ(c.at(7, 14), kBlackPx);
    EXPECT_EQ(c.at(16, 8), kB);
    EXPECT_EQ(c.at(15, 8), kBlackPx);
    EXPECT_EQ(c.at(17, 8), kBlackPx);
}

// A point is multiplied by the scale and then shifted, so the offset is in target pixels: (15, 8)
// goes to 15 * 2 - 20 = 10 and 8 * 2 - 10 = 6. Sizes double as well, so each image pixel covers 2
// × 2.
TEST(SdlRenderer, TheTransformPlacesAndScalesEverything) {
    // A view whose world rectangle starts at (10, 5) magnified 2 times.
    Canvas c(40, 30);
    int img = c.image({{kR, kG}});
    c.begin();
    grey_background(c);
    c.out->set_transform(Transform{2, 2, -20, -10});
    c.out->image({img, 0, 0, 2, 1}, 15, 8, 0, 0, 1, 1, 0, kWhite, 1, false);
    c.out->rect(10, 5, 12, 6, Color{0, 0, 255}, 1, false, false);
    c.end();
    EXPECT_EQ(c.at(10, 6), kR);
    EXPECT_EQ(c.at(11, 7), kR);
    EXPECT_EQ(c.at(12, 6), kG);
    EXPECT_EQ(c.at(13, 7), kG);
    EXPECT_EQ(c.at(14, 6), kGrey);
    EXPECT_EQ(c.at(10, 8), kGrey);
    EXPECT_EQ(c.at(0, 0), kB);
    EXPECT_EQ(c.at(3, 1), kB);
    EXPECT_EQ(c.at(4, 1), kGrey);
    EXPECT_EQ(c.at(3, 2), kGrey);
}

// Checks the engine's own transforms together with the renderer. The view magnifies 2 times, so
// room pixel (20, 10) lands at (20 - 10) * 2 = 20, (10 - 5) * 2 = 10. The overlay shrinks by half,
// so its corner from (396, 196) lands on 198 and 99.
TEST(SdlRenderer, TheEnginesViewAndOverlayLandWhereTheyShould) {
    // A 200 × 100 window; view 0 shows the world rectangle (10, 5, 100 × 50), the overlay is
    // 400 × 200 logical pixels.
    Canvas c(200, 100);
    HeadlessWindow window;
    window.w = 200;
    window.h = 100;
    Services sv;
    sv.renderer = c.out.get();
    sv.window = &window;
    Engine eng(sv);
    eng.views[0] = View{true, 10, 5, 100, 50, 400, 200};
    eng.overlay_w = 400;
    eng.overlay_h = 200;
    // The plan comes from the engine, not from the canvas size, so that the window size it reads
    // is part of what is tested.
    c.begin(eng.frame_plan());
    c.out->set_transform(eng.view_transform(0));
    c.out->rect(20, 10, 21, 11, Color{255, 0, 0}, 1, false, false);  // room pixel (20, 10)
    c.out->set_transform(eng.overlay_transform());
    c.out->rect(396, 196, 400, 200, Color{0, 255, 0}, 1, false, false);  // the overlay's corner
    c.end();
    EXPECT_EQ(c.at(20, 10), kR);
    EXPECT_EQ(c.at(21, 11), kR);
    EXPECT_EQ(c.at(22, 10), kBlackPx);
    EXPECT_EQ(c.at(19, 10), kBlackPx);
    EXPECT_EQ(c.at(198, 98), kG);
    EXPECT_EQ(c.at(199, 99), kG);
    EXPECT_EQ(c.at(197, 98), kBlackPx);
}

// Views are painted in order over one target, and what a later view leaves unpainted must let the
// earlier one show. The cases with one and two views must agree wherever the last view draws.
TEST(SdlRenderer, AMagnifiedViewIsStretchedOnceAndASecondViewCoversTheFirst) {
    // A 40 × 20 target; each view shows a 20 × 10 world magnified 2 times.
    struct Case {
        const char* what;
        int views;
        bool second_fills;  // the second view paints its whole world
        Rgba at_corner;     // target pixel (38, 18), where only a filling second view draws
    } cases[] = {
        {"one view, stretched", 1, true, kG},
        {"the second fills: the first is hidden", 2, true, kG},
        {"the second leaves a hole: the first shows there", 2, false, kR},
    };
    for (const Case& k : cases) {
        Canvas c(40, 20);
        // The last pixel is fully transparent. Drawn without blending, it must leave the view's
        // green in place, not punch a hole through to the first view.
        int img = c.image({{kB, kW}, {kW, {0, 0, 0, 0}}});
        FramePlan plan{40, 20, false, 0, 0};
        // The number of views is announced before the frame begins and matches the begin_view()
        // and end_view() pairs that follow.
        plan.views = k.views;
        c.begin(plan);
        const Transform t{2, 2, 0, 0};
        if (k.views == 2) {
            c.out->begin_view(t, 20, 10);
            c.out->rect(0, 0, 20, 10, Color{255, 0, 0}, 1, false, false);
            c.out->end_view();
        }
        c.out->begin_view(t, 20, 10);
        // Without a full fill, world column 19 and row 9 stay unpainted. At 2 times that is target
        // columns 38 and 39 and rows 18 and 19, which include the corner being checked.
        c.out->rect(0, 0, k.second_fills ? 20 : 19, k.second_fills ? 10 : 9, Color{0, 255, 0}, 1,
                    false, false);
        c.out->image({img, 0, 0, 2, 2}, 3, 2, 0, 0, 1, 1, 0, kWhite, 1, false);
        c.out->end_view();
        c.end();
        EXPECT_EQ(c.at(38, 18), k.at_corner) << k.what;
        // World pixel (3, 2) is the image's blue corner: target pixels 6..7 × 4..5.
        EXPECT_EQ(c.at(6, 4), kB) << k.what;
        EXPECT_EQ(c.at(7, 5), kB) << k.what;
        EXPECT_EQ(c.at(8, 4), kW) << k.what;
        EXPECT_EQ(c.at(9, 7), kG) << k.what << ": the image's transparent pixel";
        EXPECT_EQ(c.at(0, 0), kG) << k.what;
    }
}

// The plan's size is in window units while the canvas has twice as many pixels each way, so the
// rectangle from 10 to 20 covers pixels 20 to 39.
TEST(SdlRenderer, HighDpiOutputScalesWindowUnitsToPixels) {
    Canvas c(200, 100);
    c.begin(FramePlan{100, 50, false, 0, 0});
    c.out->rect(10, 10, 20, 20, Color{255, 0, 0}, 1, false, false);
    c.end();
    EXPECT_EQ(c.at(20, 20), kR);
    EXPECT_EQ(c.at(39, 39), kR);
    EXPECT_EQ(c.at(40, 39), kBlackPx);
    EXPECT_EQ(c.at(19, 20), kBlackPx);
}

// The image keeps its shape: it is scaled by the smaller of the two ratios and centred. For 100 ×
// 50 in 300 × 100 the ratios are 3 and 2, so it becomes 200 × 100 with (300 - 200) / 2 = 50 pixels
// left over on each side.
TEST(SdlRenderer, TheFrameImageIsLetterboxedIntoTheOutput) {
    struct Case {
        int ow, oh, iw, ih;
        int x0, y0, x1, y1;  // where the image lands
    } cases[] = {
        {200, 100, 100, 100, 50, 0, 150, 100},  // pillarbox
        {100, 200, 100, 50, 0, 75, 100, 125},   // letterbox
        {300, 100, 100, 50, 50, 0, 250, 100},   // scaled up 2 times
        {120, 60, 240, 120, 0, 0, 120, 60},     // same shape, scaled down
    };
    for (const Case& k : cases) {
        Canvas c(k.ow, k.oh);
        c.begin(FramePlan{k.ow, k.oh, true, k.iw, k.ih});
        // While the frame is being drawn, the target is the frame image, not the output.
        // Coordinates up to iw and ih therefore fill it whatever the output's size.
        EXPECT_EQ(c.out->target_w(), k.iw);
        c.out->rect(0, 0, k.iw, k.ih, Color{255, 255, 255}, 1, false, false);
        c.out->rect(0, 0, 4, 4, Color{255, 0, 0}, 1, false, false);  // the image's corner
        c.end();
        int x0, y0, x1, y1;
        // The bars stay black, so the ink box is exactly where the image landed; its right and
        // bottom are exclusive, like x1 and y1 of the case.
        ASSERT_TRUE(c.ink(kBlackPx, x0, y0, x1, y1));
        EXPECT_EQ(x0, k.x0) << k.ow << "x" << k.oh;
        EXPECT_EQ(y0, k.y0) << k.ow << "x" << k.oh;
        EXPECT_EQ(x1, k.x1) << k.ow << "x" << k.oh;
        EXPECT_EQ(y1, k.y1) << k.ow << "x" << k.oh;
        EXPECT_EQ(c.at((k.x0 + k.x1) / 2, (k.y0 + k.y1) / 2), kW);
        EXPECT_EQ(c.at(k.x0, k.y0), kR) << "the image's corner is its top-left";
    }
}

// ---- text -----------------------------------------------------------------------------------

class Text : public ::testing::Test {
  protected:
    // A skip in SetUp() keeps the test body from running, so the tests below may use fonts without
    // checking for null.
    void SetUp() override {
        fonts = test_fonts();
        if (!fonts) GTEST_SKIP() << "no font to draw with";
    }
    // Draws through the game's facade and returns the ink box.
    struct Ink {
        // Right and bottom are exclusive. When any is false the box holds ink()'s starting values
        // and means nothing.
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool any = false;
    };
    // Draws one whole frame holding only this text. Tests that call it twice on a canvas rely on
    // begin() leaving nothing of the frame before, or the second box would take in the first text.
    Ink draw(Canvas& c, double x, double y, const std::string& s, TextStyle st,
             bool blend = false) {
        SpriteBank bank;
        Draw d(bank);
        // The shared fonts are handed out as const, while bind() is given a plain pointer.
        d.bind(c.out.get(), const_cast<TtfFonts*>(fonts));
        d.blend = blend;
        c.begin();
        d.text(x, y, s, st);
        c.end();
        Ink k;
        k.any = c.ink(kBlackPx, k.x0, k.y0, k.x1, k.y1);
        return k;
    }
    const TtfFonts* fonts = nullptr;
};

TEST_F(Text, AlignmentPlacesTheInkAroundThePoint) {
    struct Case {
        HAlign h;
        VAlign v;
    } cases[] = {
        {HAlign::left, VAlign::top},
        {HAlign::center, VAlign::middle},
        {HAlign::right, VAlign::bottom},
        {HAlign::center, VAlign::top},
    };
    const std::string s = "Quien esta ahi";
    double w = fonts->line_width(font_menus, s), h = fonts->line_height(font_menus);
    // Left, centre and right positions are at least w / 2 apart, so more than 20 pixels; the
    // tolerance of 4 below cannot confuse them.
    ASSERT_GT(w, 40);
    for (const Case& k : cases) {
        Canvas c(400, 200, fonts);
        TextStyle st;
        st.halign = k.h;
        st.valign = k.v;
        Ink ink = draw(c, 200, 100, s, st);
        ASSERT_TRUE(ink.any);
        double want_x0 = k.h == HAlign::left ? 200 : k.h == HAlign::center ? 200 - w / 2 : 200 - w;
        double want_y0 = k.v == VAlign::top ? 100 : k.v == VAlign::middle ? 100 - h / 2 : 100 - h;
        // The ink lies within the line's box, give or take a glyph's side bearing.
        EXPECT_NEAR(ink.x0, want_x0, 4) << int(k.h);
        EXPECT_NEAR(ink.x1, want_x0 + w, 4) << int(k.h);
        EXPECT_GE(ink.y0, want_y0 - 1) << int(k.v);
        EXPECT_LE(ink.y1, want_y0 + h + 1) << int(k.v);
        // The two checks before this only bound the ink from outside; this one rules out a sliver
        // of text that would fit anywhere in the line.
        EXPECT_GT(ink.y1 - ink.y0, h / 2) << int(k.v);
    }
}

TEST_F(Text, WrappingAndLineBreaksStackLinesAtTheSeparation) {
    Canvas c(400, 300, fonts);
    TextStyle st;
    st.sep = 40;
    // Just wide enough for the first word, so the break at the space comes from wrapping, while
    // the one at # is written in the text.
    st.wrap = fonts->line_width(font_menus, "Mañana") + 2;
    Ink ink = draw(c, 10, 10, "Mañana señor#Núñez", st);
    ASSERT_TRUE(ink.any);
    // Three lines: "Mañana", "señor", "Núñez". Count the bands of rows with ink; an accent
    // floats a few rows above its letter, the lines lie a whole separation apart.
    int bands = 0, blank = 1000;
    for (int y = 0; y < c.h; ++y) {
        bool any = false;
        for (int x = 0; x < c.w && !any; ++x) any = !(c.at(x, y) == kBlackPx);
        if (any && blank >= 8) ++bands;
        blank = any ? 0 : blank + 1;
    }
    EXPECT_EQ(bands, 3);
    EXPECT_LE(ink.x1 - ink.x0, st.wrap + 4);
    EXPECT_GT(ink.y1 - ink.y0, 80) << "the third line starts two separations down";
    EXPECT_LT(ink.y1, 10 + 3 * 40 + 1);
}

// Counts pixels in exactly the text colour and pixels that are neither that, nor background, nor
// shadow. Without blending the second kind must be missing; with blending at alpha 0.5 the first
// kind must be, since even a solid part of a letter mixes with the black beneath.
TEST_F(Text, WithoutBlendingGlyphEdgesAreHardWithBlendingSoft) {
    auto count = [&](bool blend) {
        Canvas c(300, 80, fonts);
        TextStyle st;
        st.color = Color{255, 200, 0};
        st.alpha = 0.5;  // ignored without blending
        draw(c, 10, 10, "¿Quién está ahí?", st, blend);
        int full = 0, partial = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                Rgba p = c.at(x, y);
                if (p == Rgba{255, 200, 0})
                    ++full;
                else if (!(p == kBlackPx) && !(p == kShadowPx))
                    ++partial;
            }
        return std::pair{full, partial};
    };
    auto [hard_full, hard_partial] = count(false);
    auto [soft_full, soft_partial] = count(true);
    EXPECT_GT(hard_full, 100);
    EXPECT_EQ(hard_partial, 0) << "no soft edges to turn into blobs";
    EXPECT_EQ(soft_full, 0) << "half transparent";
    EXPECT_GT(soft_partial, 100);
}

TEST_F(Text, LightTextCastsAHardShadowDownRightDarkTextNone) {
    // Returns the number of shadow pixels and how many of them have something drawn one pixel up
    // and to the left.
    auto shadow = [&](Color color, double scale) {
        Canvas c(400, 140, fonts);
        TextStyle st;
        st.color = color;
        st.xscale = st.yscale = scale;
        draw(c, 10, 10, "¡Núñez!", st);
        int n = 0, hugging = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                if (c.at(x, y) == kShadowPx) {
                    ++n;
                    // every shadow pixel lies down and right of a pixel of the letters
                    Rgba ink = c.at(std::max(0, x - 1), std::max(0, y - 1));
                    // Any neighbour other than black counts, a letter's or the shadow's own, so a
                    // shadow several pixels thick at a large scale still counts as attached.
                    if (!(ink == kBlackPx)) ++hugging;
                }
        return std::pair{n, hugging};
    };
    // A font list may set no shadow, and then there is nothing to measure.
    if (fonts->shadow(font_menus) <= 0) GTEST_SKIP() << "the fonts in use cast no shadow";
    for (double scale : {1.0, 2.0, 4.0}) {
        auto [n, hug] = shadow(kWhite, scale);
        EXPECT_GT(n, 20) << "white text at scale " << scale;
        // More than half is enough, as thin strokes and glyph corners can leave a gap between
        // letter and shadow.
        EXPECT_GT(hug, n / 2) << "the shadow hugs the letters at scale " << scale;
    }
    EXPECT_GT(shadow(Color{41, 128, 214}, 3).first, 20) << "a blue pad letter";
    EXPECT_EQ(shadow(kBlack, 4).first, 0) << "the HUD band's black text";
}

TEST_F(Text, ScaledTextIsRasterisedLargerAndCached) {
    Canvas c(600, 200, fonts);
    TextStyle st;
    Ink one = draw(c, 10, 10, "Núñez", st);
    st.xscale = st.yscale = 2.5;
    // Read after the normal-sized draw, so that the only new work counted is the text at 2.5
    // times.
    std::size_t before = fonts->rasterised();
    Ink big = draw(c, 10, 10, "Núñez", st);
    EXPECT_EQ(fonts->rasterised(), before + 1);
    // The size must follow the scale: ink 16 rows high should come to about 40. The tolerances
    // absorb the rounding of glyph outlines to whole pixels at each size.
    EXPECT_NEAR(big.y1 - big.y0, 2.5 * (one.y1 - one.y0), 3);
    EXPECT_NEAR(big.x1 - big.x0, 2.5 * (one.x1 - one.x0), 5);
    // Crisp, not a stretched small bitmap: the big one has hard edges too.
    int partial = 0;
    for (int y = big.y0; y < big.y1; ++y)
        for (int x = big.x0; x < big.x1; ++x) {
            Rgba p = c.at(x, y);
            // Only background, white and shadow colours are allowed; a stretched or smoothed
            // bitmap would add shades in between.
            if (!(p == kBlackPx) && !(p == kW) && !(p == kShadowPx)) ++partial;
        }
    EXPECT_EQ(partial, 0);
    // The next frames draw it from the cache.
    for (int i = 0; i < 3; ++i) draw(c, 10, 10, "Núñez", st);
    // Three more frames with the same text, font and scale must not raise the count.
    EXPECT_EQ(fonts->rasterised(), before + 1);
    EXPECT_GE(c.out->text_cache().size(), 1u);
}

// A negative horizontal scale flips the text about its own x, so the edge that started at 150
// becomes the right-hand one. The 2 pixels either way allow for the letter's side bearing.
TEST_F(Text, MirroredTextReadsBackwards) {
    Canvas c(300, 80, fonts);
    TextStyle st;
    Ink right = draw(c, 150, 10, "L", st);
    st.xscale = -1;
    Ink left = draw(c, 150, 10, "L", st);
    EXPECT_LE(right.x0, 152);
    EXPECT_GE(right.x0, 148);
    EXPECT_LE(left.x1, 152) << "drawn to the left of the point";
    EXPECT_GE(left.x1, 148);
}

// Without any font, measuring still gives usable numbers, so layout code keeps working, and
// drawing quietly does nothing.
TEST(TtfFonts, MissingFontsMeasureByTheDefaultAndDrawNothing) {
    TtfFonts fonts("/nonexistent/quillmoor/fonts.json");
    EXPECT_FALSE(fonts.loaded(0));
    // Four characters at 8 each. The ñ takes two bytes in UTF-8, so counting bytes would give 40.
    EXPECT_DOUBLE_EQ(fonts.line_width(0, "abcñ"), 32);
    EXPECT_DOUBLE_EQ(fonts.line_height(3), 16);
    // An id far out of range gets the same default height as a valid one whose font is missing.
    EXPECT_DOUBLE_EQ(fonts.line_height(99), 16);
    // Declared after fonts, so it is destroyed first and its renderer never holds a pointer to
    // fonts that are gone.
    Canvas c(100, 40, &fonts);
    c.begin();
    c.out->text_line(0, 0, 0, "abc", 1, 1, kWhite, 1, false);
    c.out->text_line(7, 0, 0, "abc", 1, 1, kWhite, 1, false);
    c.end();
    int x0, y0, x1, y1;
    EXPECT_FALSE(c.ink(kBlackPx, x0, y0, x1, y1));
}

}  // namespace
}  // namespace qm::test
