// The game's four fonts (menus, header, hud, thought), read from content/fonts/fonts.json:
//   { "fonts": { "menus": { "file": "x.ttf", "size": 24 }, "header": ..., "hud": ...,
//                "thought": ... } }
// "file" is relative to the folder of fonts.json; "size" is the point size at scale 1 (one
// point is one pixel). A font that cannot be loaded measures as `size` / 2 per character and
// `size` high (16 when no size is known) and draws nothing; the problem is reported once on
// stderr, naming the file. Strict (the game's start-up): the list and every font file are
// checked whole, and the first problem throws ContentError naming the file instead.
//
// TtfFonts measures text for the layout and rasterises lines at any pixel size for the
// SDL renderer; TextCache keeps the textures of rasterised lines for one SDL_Renderer.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render.hpp"
#include "platform/soft/soft_draw.hpp"

namespace qm {

class TtfFonts final : public FontMetrics {
  public:
    explicit TtfFonts(const std::string& fonts_json, bool strict = false);
    ~TtfFonts() override;
    TtfFonts(const TtfFonts&) = delete;
    TtfFonts& operator=(const TtfFonts&) = delete;

    double line_width(FontId font, std::string_view line) const override;
    double line_height(FontId font) const override;

    int count() const { return static_cast<int>(fonts_.size()); }
    bool loaded(FontId font) const;
    const std::string& name(FontId font) const;
    int size(FontId font) const;  // point size at scale 1
    // The drop shadow under light text, as a fraction of the drawn size (0: none); fonts.json
    // gives it per face as "shadow".
    double shadow(FontId font) const;

    // One line rendered white on transparent at px pixels per em (ARGB8888); nullptr when
    // the font is missing or the line is empty. The caller frees the surface.
    // Anti-aliased: glyph coverage in alpha. Solid: alpha 0 or 255 from the one-bit
    // rasteriser, whose dropout control keeps thin strokes (commas, "¡", accents) at small
    // sizes where a thresholded coverage would lose them; the advances are the same.
    SDL_Surface* rasterise(FontId font, int px, std::string_view line, bool solid = false) const;
    // How many lines rasterise() has rendered so far.
    std::size_t rasterised() const { return rasterised_; }

  private:
    struct Face {
        std::string name, file;
        int size = 16;
        double shadow = 0;
        TTF_Font* base = nullptr;                // at `size`, for the metrics
        mutable std::map<int, TTF_Font*> by_px;  // opened on demand for rendering
        mutable std::list<int> px_order;         // oldest first
    };
    void load(const std::string& fonts_json, bool strict);
    void release();
    const Face* face(FontId font) const;
    TTF_Font* at_px(const Face& f, int px) const;

    std::vector<Face> fonts_;
    bool ttf_ = false;
    mutable std::unordered_map<std::string, double> widths_;  // font id + '\n' + line
    mutable std::size_t rasterised_ = 0;
};

// Textures of rasterised text lines for one SDL_Renderer (or, without one, the lines' surfaces,
// for drawing on the CPU), least recently used dropped first
// once there are more than max_lines of them or they hold more than max_bytes of pixels.
class TextCache {
  public:
    struct Line {
        SDL_Texture* texture = nullptr;
        SDL_Surface* surface = nullptr;  // without a renderer ...
        soft::Runs runs;                 // ... with the runs of each row that show
        int w = 0, h = 0;
    };
    TextCache(SDL_Renderer* renderer, const TtfFonts* fonts, std::size_t max_lines = 768,
              std::size_t max_bytes = std::size_t{64} << 20);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The line at px pixels per em, white. `solid`: hard-edged (for drawing without
    // blending, where soft edges would otherwise turn into blobs). nullptr when the line
    // cannot be drawn.
    const Line* get(FontId font, int px, std::string_view text, bool solid);
    std::size_t size() const { return entries_.size(); }
    std::size_t bytes() const { return bytes_; }
    void clear();

  private:
    struct Entry {
        std::string key;
        Line soft, hard;
    };
    void drop_back();
    void trim();

    SDL_Renderer* renderer_;
    const TtfFonts* fonts_;
    std::size_t max_lines_, max_bytes_, bytes_ = 0;
    std::list<Entry> entries_;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

// Makes a copy of an ARGB8888 surface whose alpha is either 0 or 255: opaque where the
// alpha is at least `threshold`. The caller frees it.
SDL_Surface* threshold_alpha(SDL_Surface* src, Uint8 threshold);

}  // namespace qm
