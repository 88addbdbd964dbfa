// The sprite bank: every sprite and background the game names, read from the manifest that
// the art build writes (content/sprites/manifest.json).
//
// Manifest format:
//   { "sprites": { "<name>": { "image": "<sheet>.png",
//                              "frames": [[x, y, w, h], ...],
//                              "origin": [ox, oy],
//                              "bbox": [left, top, right, bottom] } } }
// All frames of a sprite have the size of the first. "bbox" is the collision rectangle in
// frame pixels, right and bottom exclusive; without it the whole frame collides.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/types.hpp"

namespace qm {

struct FrameRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct SpriteInfo {
    std::string name;
    std::string image_path;  // full path of the sheet
    int image = -1;          // the renderer's id for the sheet
    std::vector<FrameRect> frames;
    int width = 0, height = 0;
    double origin_x = 0, origin_y = 0;
    Box bbox;  // frame pixels

    // The collision box in the room of an image drawn at (x, y) with these scales.
    Box box_at(double x, double y, double xscale, double yscale) const {
        double l = x + (bbox.l - origin_x) * xscale, r = x + (bbox.r - origin_x) * xscale;
        double t = y + (bbox.t - origin_y) * yscale, b = y + (bbox.b - origin_y) * yscale;
        return Box{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
    }
};

class SpriteBank {
  public:
    // Reads the manifest; throws ContentError naming the file and the problem.
    void load(const std::string& manifest_path);
    // Adds a sprite made in code (tests, tools).
    SpriteId add(SpriteInfo info);
    SpriteId id(const std::string& name) const;       // -1 when missing
    SpriteId require(const std::string& name) const;  // throws ContentError when missing
    const SpriteInfo* get(SpriteId id) const {
        return id >= 0 && static_cast<std::size_t>(id) < sprites_.size()
                   ? &sprites_[static_cast<std::size_t>(id)]
                   : nullptr;
    }
    SpriteInfo* get_mut(SpriteId id) {
        return id >= 0 && static_cast<std::size_t>(id) < sprites_.size()
                   ? &sprites_[static_cast<std::size_t>(id)]
                   : nullptr;
    }
    int frames(SpriteId id) const {
        const SpriteInfo* s = get(id);
        return s ? static_cast<int>(s->frames.size()) : 0;
    }
    std::size_t size() const { return sprites_.size(); }
    const std::vector<SpriteInfo>& all() const { return sprites_; }
    const std::string& manifest_path() const { return manifest_; }

  private:
    std::vector<SpriteInfo> sprites_;
    std::unordered_map<std::string, SpriteId> by_name_;
    std::string manifest_;
};

}  // namespace qm
