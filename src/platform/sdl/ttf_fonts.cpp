/*
 * Loads the game's fonts from a JSON list, measures text with them and turns lines of text into
 * images. TtfFonts opens every face at its listed size, which serves for measuring, and opens
 * further pixel sizes when a line is rasterised at them. TextCache asks it for white line images
 * and keeps them as textures, or as surfaces when there is no renderer, with the latest used in
 * front. Both classes bound what they keep, so pointers to sized fonts and cached lines hold only
 * until a later call evicts them.
 */
#include "platform/sdl/ttf_fonts.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/content_error.hpp"
#include "engine/content_files.hpp"
#include "engine/files.hpp"
#include "engine/fonts.hpp"

namespace qm {

namespace {

constexpr int kDefaultSize = 16;          // points, when fonts.json gives none
constexpr std::size_t kMaxWidths = 8192;  // measured lines kept
constexpr std::size_t kMaxSizesPerFont = 12;

// Each problem once per run: every headless game of a test run reads the same files.
void report(const std::string& message) {
    static std::mutex m;
    static std::set<std::string> said;
    // The lock covers the printing as well as the set, so messages from two threads do not mix.
    std::lock_guard<std::mutex> lock(m);
    if (said.insert(message).second) std::fprintf(stderr, "quillmoor: %s\n", message.c_str());
}

// Counts code points by skipping continuation bytes, whose top two bits are 10. A two-byte letter
// such as C3 A9 counts once, for its first byte.
std::size_t utf8_length(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

// Returns a new ARGB surface that the caller must free, and leaves src alone; null when src is
// null or the conversion fails.
SDL_Surface* threshold_alpha(SDL_Surface* src, Uint8 threshold) {
    if (!src) return nullptr;
    SDL_Surface* out = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!out) return nullptr;
    // Every alpha is at least 0, so a threshold of 0 would turn fully transparent pixels opaque.
    if (threshold == 0) threshold = 1;
    SDL_LockSurface(out);
    for (int y = 0; y < out->h; ++y) {
        // The pitch is in bytes and may exceed the width times four, so the row is found in bytes
        // before the cast to pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < out->w; ++x) {
            Uint32 p = row[x];
            // With a threshold of 1, 0x01FFFFFF becomes 0xFFFFFFFF, while a pixel with alpha 0
            // becomes 0 as a whole, colour included.
            row[x] = (p >> 24) >= threshold ? (p | 0xFF000000u) : 0u;
        }
    }
    SDL_UnlockSurface(out);
    return out;
}

// ---- fonts --------------------------------------------------------------------------------

TtfFonts::TtfFonts(const std::string& fonts_json, bool strict) {
    // A font library that does not start is no reason to stop: no face is opened, line_width falls
    // back to its estimate and rasterise returns null.
    ttf_ = TTF_Init() == 0;
    if (!ttf_) report(std::string("cannot start the font renderer: ") + TTF_GetError());
    try {
        load(fonts_json, strict);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the fonts opened
        // so far are closed here.
        release();
        throw;
    }
}

void TtfFonts::load(const std::string& fonts_json, bool strict) {
    namespace fs = std::filesystem;
    // A problem of the list or of a font file: reported once and the game goes on, or, when
    // strict, the game stops naming the file.
    auto problem = [strict](const std::string& file, const std::string& what,
                            const std::string& consequence) {
        if (strict) throw ContentError(file, what);
        report(file + ": " + what + consequence);
    };

    nlohmann::json doc;
    {
        std::ifstream in(file_path(fonts_json));
        std::error_code ec;
        if (!in) {
            problem(fonts_json,
                    fs::exists(file_path(fonts_json), ec) ? "cannot be read" : "is missing",
                    "; text is measured but not drawn");
        } else {
            try {
                in >> doc;
            } catch (const std::exception& e) {
                problem(fonts_json, std::string("is not valid JSON: ") + e.what(), "");
                doc = nlohmann::json();
            }
        }
    }
    // doc is still null when the file was missing or not valid JSON. That was reported above, so
    // the complaint about a missing object is only for a document that was read.
    const nlohmann::json* list = nullptr;
    if (doc.is_object() && doc.contains("fonts") && doc["fonts"].is_object())
        list = &doc["fonts"];
    else if (!doc.is_null())
        problem(fonts_json, "has no \"fonts\" object", "");

    fs::path folder = file_path(fonts_json).parent_path();
    std::set<std::string> checked;  // faces share files: each file is checked once
    // A FontId is an index into fonts_, so each name gets its Face in this order even when its
    // entry is missing or broken. Skipping one would shift the ids of all that follow.
    for (const char* name : kFontNames) {
        Face f;
        f.name = name;
        const nlohmann::json* e = nullptr;
        if (list && list->contains(name) && (*list)[name].is_object())
            e = &(*list)[name];
        else if (list)
            problem(fonts_json, std::string("has no font \"") + name + "\"", "");
        if (e) {
            const auto& sz = e->value("size", nlohmann::json());
            if (sz.is_number() && sz.get<double>() >= 1 && sz.get<double>() <= 512) {
                // Rounds to the nearest whole size: 12.5 becomes 13 and 12.4 becomes 12.
                f.size = static_cast<int>(sz.get<double>() + 0.5);
            } else {
                report(fonts_json + ": font \"" + name + "\" has no usable size; using " +
                       std::to_string(kDefaultSize));
            }
            // A missing shadow reads as null and quietly means none; only a value that is there
            // but unusable is reported.
            const auto& sh = e->value("shadow", nlohmann::json());
            if (sh.is_number() && sh.get<double>() >= 0 && sh.get<double>() <= 0.5) {
                f.shadow = sh.get<double>();
            } else if (!sh.is_null()) {
                report(fonts_json + ": font \"" + name +
                       "\" has a shadow outside 0 to 0.5; drawing none");
            }
            const auto& file = e->value("file", nlohmann::json());
            if (file.is_string() && !file.get<std::string>().empty()) {
                f.file = path_text(folder / file_path(file.get<std::string>()));
            } else {
                problem(fonts_json, std::string("font \"") + name + "\" has no file", "");
            }
        }
        if (strict && !f.file.empty() && checked.insert(f.file).second) check_font_file(f.file);
        if (ttf_ && !f.file.empty()) {
            f.base = TTF_OpenFont(f.file.c_str(), f.size);
            if (!f.base)
                problem(f.file, std::string("cannot be read as a font (") + TTF_GetError() + ")",
                        std::string("; \"") + name + "\" draws nothing");
        }
        fonts_.push_back(std::move(f));
    }
}

TtfFonts::~TtfFonts() {
    release();
}

// Sized fonts and base fonts must be closed before TTF_Quit. Clearing the list and the flag makes
// a second call do nothing.
void TtfFonts::release() {
    for (Face& f : fonts_) {
        for (auto& [px, font] : f.by_px)
            if (font != f.base) TTF_CloseFont(font);
        if (f.base) TTF_CloseFont(f.base);
    }
    fonts_.clear();
    if (ttf_) TTF_Quit();
    ttf_ = false;
}

// Null for an id outside the list; the queries below then answer with defaults, so a bad id does
// not stop the game.
const TtfFonts::Face* TtfFonts::face(FontId font) const {
    if (font < 0 || static_cast<std::size_t>(font) >= fonts_.size()) return nullptr;
    return &fonts_[static_cast<std::size_t>(font)];
}

bool TtfFonts::loaded(FontId font) const {
    const Face* f = face(font);
    return f && f->base;
}

double TtfFonts::shadow(FontId font) const {
    const Face* f = face(font);
    return f ? f->shadow : 0;
}

const std::string& TtfFonts::name(FontId font) const {
    static const std::string none;
    const Face* f = face(font);
    return f ? f->name : none;
}

int TtfFonts::size(FontId font) const {
    const Face* f = face(font);
    return f ? f->size : kDefaultSize;
}

// Measures at the face's listed size, not at the pixel size of the drawing. Without an open font
// each character counts as half the size: five characters at size 16 give 5 * 16 / 2 = 40.
double TtfFonts::line_width(FontId font, std::string_view line) const {
    const Face* f = face(font);
    if (line.empty()) return 0;
    if (!f || !f->base)
        return static_cast<double>(utf8_length(line)) * (f ? f->size : kDefaultSize) / 2.0;
    std::string key = std::to_string(font);
    // The line break ends the id, so font 1 with "2a" and font 12 with "a" get different keys.
    key += '\n';
    key += line;
    auto it = widths_.find(key);
    if (it != widths_.end()) return it->second;
    int w = 0, h = 0;
    std::string text(line);
    if (TTF_SizeUTF8(f->base, text.c_str(), &w, &h) != 0) w = 0;
    // A full cache is emptied as a whole; lines still in use are simply measured again.
    if (widths_.size() >= kMaxWidths) widths_.clear();
    widths_.emplace(std::move(key), w);
    return w;
}

double TtfFonts::line_height(FontId font) const {
    const Face* f = face(font);
    if (!f) return kDefaultSize;
    return f->base ? TTF_FontHeight(f->base) : f->size;
}

// The listed size is served by the base font and takes no place in by_px. Other sizes are opened
// on first use, and px_order lists them from the least to the most recently used.
TTF_Font* TtfFonts::at_px(const Face& f, int px) const {
    if (!f.base) return nullptr;
    if (px == f.size) return f.base;
    auto it = f.by_px.find(px);
    if (it != f.by_px.end()) {
        f.px_order.remove(px);
        f.px_order.push_back(px);
        return it->second;
    }
    TTF_Font* font = TTF_OpenFont(f.file.c_str(), px);
    if (!font) {
        report(f.file + ": cannot load font \"" + f.name + "\" at " + std::to_string(px) + " px");
        return nullptr;
    }
    // A thirteenth extra size closes the one unused for longest. This is done only after the new
    // font has opened, so a failed load costs no other size.
    if (f.px_order.size() >= kMaxSizesPerFont) {
        int old = f.px_order.front();
        f.px_order.pop_front();
        TTF_CloseFont(f.by_px[old]);
        f.by_px.erase(old);
    }
    f.by_px[px] = font;
    f.px_order.push_back(px);
    return font;
}

// The caller owns the ARGB surface it gets. Null means that there is nothing to draw: an unknown
// font, an empty line, a size below 1 or a failed render.
SDL_Surface* TtfFonts::rasterise(FontId font, int px, std::string_view line, bool solid) const {
    const Face* f = face(font);
    if (!f || line.empty() || px < 1) return nullptr;
    TTF_Font* ttf = at_px(*f, px);
    if (!ttf) return nullptr;
    std::string text(line);
    // The ink is white and the cache key holds no colour, so one image of a line serves every
    // colour it is drawn in.
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = solid ? TTF_RenderUTF8_Solid(ttf, text.c_str(), white)
                           : TTF_RenderUTF8_Blended(ttf, text.c_str(), white);
    if (!s) return nullptr;
    ++rasterised_;
    if (solid) {  // palette and colour key to alpha 0 or 255
        SDL_Surface* c = threshold_alpha(s, 1);
        SDL_FreeSurface(s);
        return c;
    }
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return c;
}

// ---- text textures --------------------------------------------------------------------------

TextCache::TextCache(SDL_Renderer* renderer, const TtfFonts* fonts, std::size_t max_lines,
                     std::size_t max_bytes)
    : renderer_(renderer), fonts_(fonts), max_lines_(max_lines), max_bytes_(max_bytes) {}

TextCache::~TextCache() {
    clear();
}

void TextCache::clear() {
    while (!entries_.empty()) drop_back();
}

// Takes back the bytes that get added for each variant, width times height times 4: a line of 100
// by 20 gives back 8000. A variant with no image was never counted and is skipped.
void TextCache::drop_back() {
    Entry& e = entries_.back();
    for (Line* l : {&e.soft, &e.hard}) {
        if (l->surface) SDL_FreeSurface(l->surface);
        if (!l->texture && !l->surface) continue;
        if (l->texture) SDL_DestroyTexture(l->texture);
        bytes_ -= static_cast<std::size_t>(l->w) * static_cast<std::size_t>(l->h) * 4;
    }
    // The key lives in the entry, so the index must be cleared before the entry is popped.
    index_.erase(e.key);
    entries_.pop_back();
}

void TextCache::trim() {
    // The entry in use is at the front and is never dropped.
    while (entries_.size() > 1 && (entries_.size() > max_lines_ || bytes_ > max_bytes_))
        drop_back();
}

// Returns a line that the cache owns; it holds until a later get evicts it or the cache is
// cleared. The soft and the hard variant of a text share one entry, and each is made when first
// asked for.
const TextCache::Line* TextCache::get(FontId font, int px, std::string_view text, bool solid) {
    if (!fonts_ || text.empty() || px < 1) return nullptr;
    std::string key = std::to_string(font) + ':' + std::to_string(px) + ':';
    key += text;
    auto it = index_.find(key);
    if (it == index_.end()) {
        entries_.push_front(Entry{key, {}, {}});
        index_[key] = entries_.begin();
    } else if (it->second != entries_.begin()) {
        // Moving a list node keeps its iterator valid, so index_ needs no update.
        entries_.splice(entries_.begin(), entries_, it->second);
    }
    Entry& e = entries_.front();
    Line& line = solid ? e.hard : e.soft;
    if (!line.texture && !line.surface) {
        SDL_Surface* s = fonts_->rasterise(font, px, text, solid);
        // The entry stays without an image, so the next get for this text tries again.
        if (!s) return nullptr;
        if (!renderer_) {
            // Without a renderer the line keeps the surface itself and drop_back frees it. The
            // runs are found once here and kept with it; the pitch is divided by 4 because they
            // count in pixels, not bytes.
            line.surface = s;
            line.runs = soft::find_runs(static_cast<const std::uint32_t*>(s->pixels), s->w, s->h,
                                        s->pitch / 4);
            line.w = s->w;
            line.h = s->h;
            bytes_ += static_cast<std::size_t>(line.w) * static_cast<std::size_t>(line.h) * 4;
            trim();
            return &line;
        }
        line.texture = SDL_CreateTextureFromSurface(renderer_, s);
        line.w = s->w;
        line.h = s->h;
        // The texture has its own copy of the pixels, so the surface is not needed any more.
        SDL_FreeSurface(s);
        if (!line.texture) return nullptr;
        SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
        // Smoothing would bring partly transparent pixels back to the edges of solid text when it
        // is scaled, so that variant uses the nearest pixel.
        SDL_SetTextureScaleMode(line.texture, solid ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        bytes_ += static_cast<std::size_t>(line.w) * static_cast<std::size_t>(line.h) * 4;
        // Trimmed only once the new line is counted. Its entry is at the front, so the pointer
        // returned below stays good even when this line alone exceeds the byte limit.
        trim();
    }
    return &line;
}

}  // namespace qm
