/*
 * Turns a JSON sprite manifest into a bank of sprites that other code addresses by integer id.
 * Loading checks each entry's numbers through the small helpers below, builds one record per
 * sprite and hands it to add, which is also the way in for sprites made in code. An id is the
 * record's index in the vector, and a name map kept in step with that vector serves the lookups.
 * The manifest path is stored first, so that later errors about missing names can cite it.
 */
#include "engine/sprites.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/content_error.hpp"
#include "engine/files.hpp"

namespace qm {

namespace {
// A whole number of pixels in a sane range; anything else is a broken manifest.
int pixels(const nlohmann::json& v, const std::string& file, const std::string& what) {
    // The range test runs before the cast, as converting a double outside int's range is
    // undefined; its negated form also refuses NaN. 12.5 casts to 12, differs and is refused,
    // while 12.0 passes.
    if (!v.is_number() || !(v.get<double>() >= 0 && v.get<double>() <= 65536) ||
        v.get<double>() != static_cast<double>(static_cast<int>(v.get<double>())))
        throw ContentError(file, what + " is not a whole number of pixels from 0 to 65536");
    return static_cast<int>(v.get<double>());
}

// Unlike pixels, this lets fractions and negatives through, so an origin or box edge may lie
// between pixels or outside the frame.
double coordinate(const nlohmann::json& v, const std::string& file, const std::string& what) {
    if (!v.is_number() || !(v.get<double>() >= -65536 && v.get<double>() <= 65536))
        throw ContentError(file, what + " is not a number from -65536 to 65536");
    return v.get<double>();
}

// Keeps the trailing separator so an image name can be appended directly; a path without one gives
// an empty folder.
std::string folder_of(const std::string& path) {
    auto slash = path.find_last_of(kPathSeparators);
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
}  // namespace

void SpriteBank::load(const std::string& manifest_path) {
    manifest_ = manifest_path;
    std::ifstream in(file_path(manifest_path));
    if (!in) throw ContentError(manifest_path, "cannot be opened");
    nlohmann::json j;
    try {
        in >> j;
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(manifest_path, std::string("is not valid JSON: ") + e.what());
    }
    if (!j.is_object() || !j.contains("sprites") || !j["sprites"].is_object())
        throw ContentError(manifest_path, "has no \"sprites\" object");
    std::string folder = folder_of(manifest_path);
    // Covers the json library's own exceptions, such as at(1) on an origin holding a single
    // number, and reports them against the manifest. Sprites added before a bad entry stay in the
    // bank.
    try {
        for (auto& [name, s] : j["sprites"].items()) {
            SpriteInfo info;
            info.name = name;
            if (!s.contains("image") || !s["image"].is_string())
                throw ContentError(manifest_path, "sprite \"" + name + "\" has no image");
            info.image_path = folder + s["image"].get<std::string>();
            if (!s.contains("frames") || !s["frames"].is_array() || s["frames"].empty())
                throw ContentError(manifest_path, "sprite \"" + name + "\" has no frames");
            for (auto& f : s["frames"]) {
                if (!f.is_array() || f.size() != 4)
                    throw ContentError(manifest_path,
                                       "sprite \"" + name + "\" has a frame that is not [x,y,w,h]");
                std::string what = "sprite \"" + name + "\" frame";
                FrameRect r{pixels(f[0], manifest_path, what), pixels(f[1], manifest_path, what),
                            pixels(f[2], manifest_path, what), pixels(f[3], manifest_path, what)};
                if (r.w <= 0 || r.h <= 0)
                    throw ContentError(manifest_path, "sprite \"" + name + "\" has an empty frame");
                info.frames.push_back(r);
            }
            // Frame 0 exists here because an empty list was refused above.
            info.width = info.frames[0].w;
            info.height = info.frames[0].h;
            if (s.contains("origin")) {
                std::string what = "sprite \"" + name + "\" origin";
                info.origin_x = coordinate(s["origin"].at(0), manifest_path, what);
                info.origin_y = coordinate(s["origin"].at(1), manifest_path, what);
            }
            if (s.contains("bbox")) {
                auto& b = s["bbox"];
                std::string what = "sprite \"" + name + "\" bbox";
                info.bbox = Box{coordinate(b.at(0), manifest_path, what),
                                coordinate(b.at(1), manifest_path, what),
                                coordinate(b.at(2), manifest_path, what),
                                coordinate(b.at(3), manifest_path, what)};
            } else {
                // Without a bbox the whole first frame collides: a 32 by 48 frame gives the box 0,
                // 0, 32, 48.
                info.bbox =
                    Box{0, 0, static_cast<double>(info.width), static_cast<double>(info.height)};
            }
            add(std::move(info));
        }
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(manifest_path, std::string("has a malformed sprite: ") + e.what());
    }
}

// A name already known has its record overwritten in place and keeps its id, so ids handed out
// earlier now show the new sprite. A new name gets the current size as its id.
SpriteId SpriteBank::add(SpriteInfo info) {
    auto it = by_name_.find(info.name);
    if (it != by_name_.end()) {
        sprites_[static_cast<std::size_t>(it->second)] = std::move(info);
        return it->second;
    }
    auto id = static_cast<SpriteId>(sprites_.size());
    // The name has to be read before info is moved from on the next line. That push_back may
    // reallocate, so ids outlast it but pointers from get do not.
    by_name_[info.name] = id;
    sprites_.push_back(std::move(info));
    return id;
}

SpriteId SpriteBank::id(const std::string& name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? -1 : it->second;
}

// For callers that can't go on without the sprite: the -1 that id returns for an unknown name
// becomes an exception here.
SpriteId SpriteBank::require(const std::string& name) const {
    SpriteId s = id(name);
    if (s < 0) throw ContentError(manifest_, "has no sprite \"" + name + "\"");
    return s;
}

}  // namespace qm
