// quillmoor-sprite-frames: one PNG that shows every sprite of the manifest with all its frames,
// each labelled with its name, and every font with a Spanish sample line, drawn by the game's own
// renderer (software rendering, no display needed).
//
//   quillmoor-sprite-frames [--content DIR] [--width PX] [OUT.png]
//
// Frames are drawn the way the game draws them (alpha test, no blending) over a checker that
// shows their transparent parts; a red cross marks each sprite's origin. Frames larger than
// 320 px are shown smaller, and the label says by how much.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content_error.hpp"
#include "engine/sprites.hpp"
#include "platform/image/png_file.hpp"
#include "platform/sdl/gpu_renderer.hpp"
#include "platform/sdl/ttf_fonts.hpp"

namespace {

using namespace qm;

constexpr int kPad = 12;          // px around blocks
constexpr int kGap = 6;           // px between frames
constexpr int kMaxFrame = 320;    // px; larger frames are shown smaller
constexpr FontId kLabelFont = 2;  // hud
const char* const kSample = "¿Quién está ahí? ¡Mañana, señor Núñez!";
const Color kBackground{34, 38, 46};
const Color kLabel{235, 235, 220};
const Color kNote{150, 160, 175};

struct FramePlace {
    int x = 0, y = 0;  // top-left of the frame's cell on the sheet
};

struct Block {
    const SpriteInfo* sprite = nullptr;
    std::string label;
    double scale = 1;
    int fw = 0, fh = 0;  // shown frame size
    int x = 0, y = 0, w = 0, h = 0;
    std::vector<FramePlace> frames;  // relative to the block
};

double label_height(const TtfFonts& fonts) {
    return fonts.loaded(kLabelFont) ? fonts.line_height(kLabelFont) : 16;
}

int usage() {
    std::fprintf(stderr, "usage: quillmoor-sprite-frames [--content DIR] [--width PX] [OUT.png]\n");
    return 64;
}

}  // namespace

int main(int argc, char** argv) {
    std::string content = QUILLMOOR_CONTENT_DIR;
    std::string out = "sprite_frames.png";
    int sheet_w = 1600;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--content" && i + 1 < argc)
            content = argv[++i];
        else if (a == "--width" && i + 1 < argc)
            sheet_w = std::clamp(std::atoi(argv[++i]), 400, 8000);
        else if (a.starts_with("-"))
            return usage();
        else
            out = a;
    }

    SpriteBank bank;
    try {
        bank.load(content + "/sprites/manifest.json");
    } catch (const ContentError& e) {
        std::fprintf(stderr, "quillmoor-sprite-frames: %s\n", e.what());
        return 2;
    }
    TtfFonts fonts(content + "/fonts/fonts.json");
    int lh = static_cast<int>(std::ceil(label_height(fonts)));

    // ---- layout: sprite blocks flow left to right, then the fonts below ---------------------
    std::vector<Block> blocks;
    int x = kPad, y = kPad, row_h = 0;
    int inner_w = sheet_w - 2 * kPad;
    for (const SpriteInfo& s : bank.all()) {
        Block b;
        b.sprite = &s;
        int w0 = std::max(1, s.width), h0 = std::max(1, s.height);
        b.scale = std::min(1.0, static_cast<double>(kMaxFrame) / std::max(w0, h0));
        b.scale = std::min(b.scale, static_cast<double>(inner_w) / w0);
        b.fw = std::max(1, static_cast<int>(std::lround(w0 * b.scale)));
        b.fh = std::max(1, static_cast<int>(std::lround(h0 * b.scale)));
        char extra[96];
        std::snprintf(extra, sizeof extra, "  %zu × %d×%d", s.frames.size(), s.width, s.height);
        b.label = s.name + extra;
        if (b.scale < 1) {
            char sc[32];
            std::snprintf(sc, sizeof sc, "  shown ×%.2f", b.scale);
            b.label += sc;
        }
        int label_w = static_cast<int>(std::ceil(fonts.line_width(kLabelFont, b.label)));
        // Frames in lines as wide as the sheet allows.
        int per_line = std::max(1, (inner_w + kGap) / (b.fw + kGap));
        int n = std::max<int>(1, static_cast<int>(s.frames.size()));
        int cols = std::min(n, per_line), rows = (n + cols - 1) / cols;
        for (int i = 0; i < static_cast<int>(s.frames.size()); ++i)
            b.frames.push_back({(i % cols) * (b.fw + kGap), lh + 4 + (i / cols) * (b.fh + kGap)});
        b.w = std::max(label_w, cols * (b.fw + kGap) - kGap);
        b.h = lh + 4 + rows * (b.fh + kGap) - kGap;
        if (x > kPad && x + b.w > sheet_w - kPad) {
            x = kPad;
            y += row_h + 2 * kPad;
            row_h = 0;
        }
        b.x = x;
        b.y = y;
        x += b.w + 2 * kPad;
        row_h = std::max(row_h, b.h);
        blocks.push_back(std::move(b));
    }
    int fonts_top = y + row_h + 3 * kPad;
    // Both renderings of a sample on one line when they fit, else one under the other.
    auto side_by_side = [&](FontId f, double sc) {
        return 2 * fonts.line_width(f, kSample) * sc + 4 * kPad <= inner_w;
    };
    const double sample_scales[] = {1, 2};
    int fonts_h = 0;
    for (FontId f = 0; f < fonts.count(); ++f) {
        fonts_h += lh + 6;
        for (double sc : sample_scales) {
            int line = static_cast<int>(std::ceil(fonts.line_height(f) * sc)) + 6;
            fonts_h += side_by_side(f, sc) ? line : 2 * line;
        }
        fonts_h += kPad;
    }
    int sheet_h = std::min(fonts_top + fonts_h + kPad, 16000);

    // ---- drawing ------------------------------------------------------------------------
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, sheet_w, sheet_h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!sdl) {
        std::fprintf(stderr, "quillmoor-sprite-frames: cannot make a %d×%d sheet (%s)\n", sheet_w,
                     sheet_h, SDL_GetError());
        return 1;
    }
    int missing = 0;
    {
        GpuRenderer r(sdl, &fonts);
        std::map<std::string, int> sheets;
        r.begin_frame(FramePlan{sheet_w, sheet_h, false, 0, 0});
        r.rect(0, 0, sheet_w, sheet_h, kBackground, 1, false, false);
        for (const Block& b : blocks) {
            const SpriteInfo& s = *b.sprite;
            auto it = sheets.find(s.image_path);
            if (it == sheets.end())
                it = sheets.emplace(s.image_path, r.load_image(s.image_path)).first;
            int img = it->second;
            r.text_line(kLabelFont, b.x, b.y, b.label, 1, 1, img < 0 ? Color{255, 90, 90} : kLabel,
                        1, true);
            if (img < 0) ++missing;
            for (std::size_t i = 0; i < s.frames.size(); ++i) {
                int cx = b.x + b.frames[i].x, cy = b.y + b.frames[i].y;
                // A checker behind the frame shows what is transparent.
                for (int ty = 0; ty < b.fh; ty += 8)
                    for (int tx = 0; tx < b.fw; tx += 8) {
                        bool light = ((tx / 8) + (ty / 8)) % 2 == 0;
                        r.rect(cx + tx, cy + ty, cx + std::min(tx + 8, b.fw),
                               cy + std::min(ty + 8, b.fh),
                               light ? Color{92, 98, 108} : Color{72, 78, 88}, 1, false, false);
                    }
                const FrameRect& f = s.frames[i];
                r.image(ImagePart{img, f.x, f.y, f.w, f.h}, cx, cy, 0, 0, b.scale, b.scale, 0,
                        kWhite, 1, false);
                double ox = cx + s.origin_x * b.scale, oy = cy + s.origin_y * b.scale;
                r.rect(ox - 3, oy, ox + 4, oy + 1, Color{255, 40, 40}, 1, false, false);
                r.rect(ox, oy - 3, ox + 1, oy + 4, Color{255, 40, 40}, 1, false, false);
                std::string num = std::to_string(i);
                if (s.frames.size() > 1)
                    r.text_line(kLabelFont, cx + 2, cy + b.fh - lh, num, 0.8, 0.8, kNote, 1, true);
            }
        }
        int fy = fonts_top;
        r.rect(kPad, fy - 2 * kPad, sheet_w - kPad, fy - 2 * kPad + 1, kNote, 1, false, false);
        for (FontId f = 0; f < fonts.count(); ++f) {
            std::string label = fonts.name(f) + "  " + std::to_string(fonts.size(f)) + " pt" +
                                (fonts.loaded(f) ? "" : "  (not loaded)");
            r.text_line(kLabelFont, kPad, fy, label, 1, 1,
                        fonts.loaded(f) ? kNote : Color{255, 90, 90}, 1, true);
            fy += lh + 6;
            for (double sc : sample_scales) {
                // Without blending (as most of the game draws) first, then with it.
                double w = fonts.line_width(f, kSample) * sc;
                int line = static_cast<int>(std::ceil(fonts.line_height(f) * sc)) + 6;
                r.text_line(f, kPad, fy, kSample, sc, sc, kWhite, 1, false);
                if (side_by_side(f, sc)) {
                    r.text_line(f, kPad + w + 4 * kPad, fy, kSample, sc, sc, kWhite, 1, true);
                } else {
                    fy += line;
                    r.text_line(f, kPad, fy, kSample, sc, sc, kWhite, 1, true);
                }
                fy += line;
            }
            fy += kPad;
        }
        r.end_frame();
        SDL_RenderFlush(sdl);
    }
    int code = 0;
    std::string error;
    if (!save_png(surface, out, error)) {
        std::fprintf(stderr, "quillmoor-sprite-frames: %s: cannot write (%s)\n", out.c_str(),
                     error.c_str());
        code = 1;
    } else {
        std::printf("%s: %zu sprites, %d fonts, %d×%d px%s\n", out.c_str(), blocks.size(),
                    fonts.count(), sheet_w, sheet_h, missing ? " (some sheets missing)" : "");
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    return code;
}
