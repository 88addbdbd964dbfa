#include "engine/room.hpp"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/content_error.hpp"

namespace qm {

using nlohmann::json;

const TileSource* RoomData::tile(std::uint32_t gid) const {
    auto it = tiles.find(gid & kTileGidMask);
    return it == tiles.end() ? nullptr : &it->second;
}

namespace {

std::string folder_of(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

json read_json(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw ContentError(path, "cannot be opened");
    try {
        json j;
        in >> j;
        return j;
    } catch (const json::exception& e) {
        throw ContentError(path, std::string("is not valid JSON: ") + e.what());
    }
}

SettingValue setting_of(const json& p) {
    SettingValue v;
    const json& val = p.at("value");
    std::string type = p.value("type", "string");
    if (val.is_boolean()) {
        v.number = val.get<bool>() ? 1 : 0;
    } else if (val.is_number()) {
        v.number = val.get<double>();
    } else if (val.is_string()) {
        v.is_number = false;
        v.text = val.get<std::string>();
    } else {
        v.is_number = false;
        v.text = val.dump();
    }
    (void)type;
    return v;
}

const json* property(const json& owner, const std::string& name) {
    if (!owner.contains("properties")) return nullptr;
    for (const auto& p : owner["properties"])
        if (p.value("name", "") == name) return &p.at("value");
    return nullptr;
}

double number_property(const json& owner, const std::string& name, double def) {
    const json* v = property(owner, name);
    if (!v) return def;
    if (v->is_number()) return v->get<double>();
    if (v->is_boolean()) return v->get<bool>() ? 1 : 0;
    return def;
}

void add_tileset(RoomData& room, const json& ts_in, const std::string& map_path) {
    int firstgid = ts_in.at("firstgid").get<int>();
    json ts = ts_in;
    std::string base = folder_of(map_path);
    std::string ts_file = map_path;
    if (ts_in.contains("source")) {
        ts_file = base + ts_in["source"].get<std::string>();
        ts = read_json(ts_file);
        base = folder_of(ts_file);
    }
    try {
        int tw = ts.at("tilewidth").get<int>(), th = ts.at("tileheight").get<int>();
        // Tiled places tile objects by their bottom-left corner unless the tileset says
        // otherwise; only the top alignments matter here.
        std::string align = ts.value("objectalignment", "unspecified");
        bool top_aligned = align == "topleft" || align == "top" || align == "topright";
        std::unordered_map<int, std::pair<std::string, std::string>> props;  // id -> sprite, type
        std::unordered_map<int, const json*> tile_entries;
        if (ts.contains("tiles")) {
            for (const auto& t : ts["tiles"]) {
                int id = t.at("id").get<int>();
                tile_entries[id] = &t;
                std::string sprite;
                if (const json* s = property(t, "sprite"); s && s->is_string()) sprite = s->get<std::string>();
                std::string type = t.value("type", t.value("class", ""));
                props[id] = {sprite, type};
            }
        }
        if (ts.contains("image")) {
            // One image cut into a grid.
            std::string image = base + ts["image"].get<std::string>();
            int columns = ts.at("columns").get<int>();
            int count = ts.at("tilecount").get<int>();
            int margin = ts.value("margin", 0), spacing = ts.value("spacing", 0);
            for (int i = 0; i < count; ++i) {
                TileSource src;
                src.image_path = image;
                src.sw = tw;
                src.sh = th;
                src.sx = margin + (i % columns) * (tw + spacing);
                src.sy = margin + (i / columns) * (th + spacing);
                if (auto it = props.find(i); it != props.end()) {
                    src.sprite = it->second.first;
                    src.type = it->second.second;
                }
                src.top_aligned = top_aligned;
                room.tiles[static_cast<std::uint32_t>(firstgid + i)] = src;
            }
        } else {
            // A collection of images, one per tile.
            for (const auto& [id, t] : tile_entries) {
                TileSource src;
                src.image_path = base + t->at("image").get<std::string>();
                src.sw = t->at("imagewidth").get<int>();
                src.sh = t->at("imageheight").get<int>();
                src.sprite = props[id].first;
                src.type = props[id].second;
                src.top_aligned = top_aligned;
                room.tiles[static_cast<std::uint32_t>(firstgid + id)] = src;
            }
        }
    } catch (const json::exception& e) {
        throw ContentError(ts_file, std::string("is not a valid tileset: ") + e.what());
    }
}

void read_layers(RoomData& room, const json& layers, const std::string& path) {
    for (const auto& layer : layers) {
        std::string type = layer.value("type", "");
        std::string lname = layer.value("name", "");
        if (type == "group") {
            if (layer.contains("layers")) read_layers(room, layer["layers"], path);
            continue;
        }
        if (type == "tilelayer") {
            TileLayer tl;
            tl.name = lname;
            tl.columns = layer.at("width").get<int>();
            tl.rows = layer.at("height").get<int>();
            tl.tile_w = room.tile_w;
            tl.tile_h = room.tile_h;
            tl.offset_x = layer.value("offsetx", 0.0);
            tl.offset_y = layer.value("offsety", 0.0);
            tl.parallax_x = layer.value("parallaxx", 1.0);
            tl.parallax_y = layer.value("parallaxy", 1.0);
            tl.opacity = layer.value("opacity", 1.0);
            tl.visible = layer.value("visible", true);
            tl.depth = number_property(layer, "depth", 1000);
            if (!layer.contains("data") || !layer["data"].is_array())
                throw ContentError(path, "tile layer \"" + lname + "\" must store its data as a JSON array");
            for (const auto& g : layer["data"]) tl.gids.push_back(g.get<std::uint32_t>());
            if (tl.gids.size() != static_cast<std::size_t>(tl.columns) * static_cast<std::size_t>(tl.rows))
                throw ContentError(path, "tile layer \"" + lname + "\" has the wrong number of tiles");
            room.tile_layers.push_back(std::move(tl));
        } else if (type == "imagelayer") {
            ImageLayer il;
            il.name = lname;
            il.image_path = folder_of(path) + layer.value("image", "");
            il.x = layer.value("offsetx", 0.0) + layer.value("x", 0.0);
            il.y = layer.value("offsety", 0.0) + layer.value("y", 0.0);
            il.parallax_x = layer.value("parallaxx", 1.0);
            il.parallax_y = layer.value("parallaxy", 1.0);
            il.repeat_x = layer.value("repeatx", false);
            il.repeat_y = layer.value("repeaty", false);
            il.opacity = layer.value("opacity", 1.0);
            il.visible = layer.value("visible", true);
            il.depth = number_property(layer, "depth", 10000);
            room.image_layers.push_back(std::move(il));
        } else if (type == "objectgroup") {
            if (!layer.contains("objects")) continue;
            for (const auto& o : layer["objects"]) {
                PlacedObject po;
                po.layer = lname;
                po.id = o.at("id").get<int>();
                po.type = o.value("type", o.value("class", ""));
                po.x = o.value("x", 0.0);
                po.y = o.value("y", 0.0);
                po.width = o.value("width", 0.0);
                po.height = o.value("height", 0.0);
                po.is_point = o.value("point", false);
                if (o.contains("gid")) {
                    auto gid = o["gid"].get<std::uint32_t>();
                    po.is_tile = true;
                    po.flip_x = (gid & kTileFlipX) != 0;
                    po.flip_y = (gid & kTileFlipY) != 0;
                    if (const TileSource* t = room.tile(gid)) {
                        po.tile_sprite = t->sprite;
                        po.top_aligned = t->top_aligned;
                        if (po.type.empty()) po.type = t->type;
                    }
                }
                if (o.contains("properties"))
                    for (const auto& p : o["properties"])
                        po.settings.emplace_back(p.at("name").get<std::string>(), setting_of(p));
                room.objects.push_back(std::move(po));
            }
        }
    }
}

}  // namespace

RoomData load_room(const std::string& path, const std::string& name) {
    json j = read_json(path);
    RoomData room;
    room.name = name;
    room.file = path;
    try {
        if (j.value("orientation", "orthogonal") != "orthogonal")
            throw ContentError(path, "is not an orthogonal map");
        if (j.value("infinite", false)) throw ContentError(path, "is an infinite map; rooms have a fixed size");
        room.tile_w = j.at("tilewidth").get<int>();
        room.tile_h = j.at("tileheight").get<int>();
        room.width = j.at("width").get<int>() * room.tile_w;
        room.height = j.at("height").get<int>() * room.tile_h;
        room.speed = number_property(j, "speed", 60);
        room.view1 = number_property(j, "view1", 0) > 0.5;
        if (const json* a = property(j, "actions"); a && a->is_string()) {
            std::stringstream ss(a->get<std::string>());
            std::string item;
            while (std::getline(ss, item, ',')) {
                auto b = item.find_first_not_of(' ');
                auto e = item.find_last_not_of(' ');
                if (b != std::string::npos) room.actions.push_back(item.substr(b, e - b + 1));
            }
        }
        if (j.contains("tilesets"))
            for (const auto& ts : j["tilesets"]) add_tileset(room, ts, path);
        if (j.contains("layers")) read_layers(room, j["layers"], path);
    } catch (const json::exception& e) {
        throw ContentError(path, std::string("is not a valid map: ") + e.what());
    }
    if (room.width <= 0 || room.height <= 0) throw ContentError(path, "has no size");
    return room;
}

}  // namespace qm
