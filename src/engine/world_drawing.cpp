// Drawing: the views, the overlay, tile and image layers, particles and the instances by depth.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/engine.hpp"

namespace qm {

// Without a window the overlay's size stands in for the window's, so the transforms built from the
// plan still have a target size. The view count covers views 0 and 1, the same two that draw_frame
// walks.
FramePlan Engine::frame_plan() const {
    FramePlan p;
    p.window_w = services_.window ? services_.window->width() : overlay_w;
    p.window_h = services_.window ? services_.window->height() : overlay_h;
    p.frame_image = frame_image;
    p.image_w = overlay_w;
    p.image_h = overlay_h;
    p.views = static_cast<int>(views[0].visible) + static_cast<int>(views[1].visible);
    return p;
}

// Stretches the view's rectangle over the whole target: the frame image if there is one, else the
// window. A view 480 wide at x 100 on a target 960 wide gets sx 2 and ox -200, so room x 100 lands
// on 0. A view without a size keeps scale 1 instead of dividing by zero.
Transform Engine::view_transform(int v) const {
    FramePlan p = frame_plan();
    double tw = p.frame_image ? p.image_w : p.window_w;
    double th = p.frame_image ? p.image_h : p.window_h;
    const View& view = views[static_cast<std::size_t>(v)];
    Transform t;
    t.sx = view.w > 0 ? tw / view.w : 1;
    t.sy = view.h > 0 ? th / view.h : 1;
    t.ox = -view.x * t.sx;
    t.oy = -view.y * t.sy;
    return t;
}

// With a frame image the target has the overlay's own size, so both scales come out as 1; drawn
// straight to the window, the overlay is stretched to fill it.
Transform Engine::overlay_transform() const {
    FramePlan p = frame_plan();
    double tw = p.frame_image ? p.image_w : p.window_w;
    double th = p.frame_image ? p.image_h : p.window_h;
    Transform t;
    t.sx = overlay_w > 0 ? tw / overlay_w : 1;
    t.sy = overlay_h > 0 ? th / overlay_h : 1;
    return t;
}

Letterbox letterbox(int out_w, int out_h, int image_w, int image_h) {
    if (out_w <= 0 || out_h <= 0 || image_w <= 0 || image_h <= 0)
        return Letterbox{0, 0, out_w, out_h};
    double s = std::min(static_cast<double>(out_w) / image_w, static_cast<double>(out_h) / image_h);
    Letterbox b;
    b.w = static_cast<int>(std::lround(image_w * s));
    b.h = static_cast<int>(std::lround(image_h * s));
    b.x = (out_w - b.w) / 2;
    b.y = (out_h - b.h) / 2;
    return b;
}

void Engine::window_to_overlay(double wx, double wy, double& ox, double& oy) const {
    FramePlan p = frame_plan();
    // A window without a size would make the divisions below divide by zero, so the point is
    // passed through unchanged.
    if (p.window_w <= 0 || p.window_h <= 0) {
        ox = wx;
        oy = wy;
        return;
    }
    if (p.frame_image) {
        // The frame image is shown letterboxed, so the bars come off before scaling. With 320 ×
        // 240 in 1920 × 1080, window x 960 gives (960 - 240) * 320 / 1440 = 160. Points on the
        // bars fall outside the overlay's range and are not clamped.
        Letterbox b = letterbox(p.window_w, p.window_h, overlay_w, overlay_h);
        ox = (wx - b.x) * overlay_w / b.w;
        oy = (wy - b.y) * overlay_h / b.h;
    } else {
        ox = wx * overlay_w / p.window_w;
        oy = wy * overlay_h / p.window_h;
    }
}

// The inverse of window_to_overlay, and it must use the same letterbox: overlay x 160 goes back to
// 240 + 160 * 1440 / 320 = 960.
void Engine::overlay_to_window(double ox, double oy, double& wx, double& wy) const {
    FramePlan p = frame_plan();
    if (p.frame_image) {
        Letterbox b = letterbox(p.window_w, p.window_h, overlay_w, overlay_h);
        wx = b.x + ox * b.w / overlay_w;
        wy = b.y + oy * b.h / overlay_h;
    } else {
        wx = ox * p.window_w / overlay_w;
        wy = oy * p.window_h / overlay_h;
    }
}

void Engine::draw_frame() {
    if (services_.renderer) {
        FramePlan plan = frame_plan();
        plan.sharp_views = fine_frame_ = draws_fine_layers();
        settle_backdrops();
        renderer().begin_frame(plan);
    }
    bool saved_blend = draw.blend;
    for (int v = 0; v < 2; ++v) {
        const View& view = views[static_cast<std::size_t>(v)];
        if (!view.visible) continue;
        if (services_.renderer) renderer().begin_view(view_transform(v), view.w, view.h);
        draw_world(v);
        if (services_.renderer) renderer().end_view();
    }
    if (services_.renderer) renderer().set_transform(overlay_transform());
    std::vector<Instance*> order;
    for (Instance* i : active_list())
        if (i->alive() && i->active() && i->visible) order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [](const Instance* a, const Instance* b) { return a->depth > b->depth; });
    for (Instance* i : order)
        if (i->alive() && i->active()) i->on_draw_overlay();
    if (services_.renderer) renderer().end_frame();
    (void)saved_blend;
}

void Engine::run_unseen_frame() {
    step_frame();
    {
        // The draw handlers run with their calls dropped, and the renderer is not asked to
        // begin or end a frame (no clearing, no presenting).
        struct Restore {
            Engine& e;
            Renderer* real;
            bool enabled;
            ~Restore() {
                e.draw.enabled = enabled;
                e.set_renderer(real);
            }
        } restore{*this, services_.renderer, draw.enabled};
        std::optional<UnseenRenderer> unseen;
        if (restore.real) set_renderer(&unseen.emplace(*restore.real));
        draw.enabled = false;
        draw_frame();
    }
    finish_frame();
}

void Engine::draw_world(int v) {
    struct Item {
        double depth;
        int kind;  // 0 tile layer, 1 image layer, 2 particles, 3 instance
        const void* ptr;
    };
    std::vector<Item> items;
    if (room_data_) {
        for (const auto& l : room_data_->image_layers)
            if (l.visible) items.push_back({l.depth, 1, &l});
        for (const auto& l : room_data_->tile_layers)
            if (l.visible) items.push_back({l.depth, 0, &l});
    }
    for (const auto& s : particles.systems())
        if (s && s->auto_draw) items.push_back({s->depth, 2, &*s});
    std::vector<Instance*> inst;
    for (Instance* i : active_list())
        if (i->alive() && i->active() && i->visible) inst.push_back(i);
    for (Instance* i : inst) items.push_back({i->depth, 3, i});
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });
    // What an opaque image layer covers from edge to edge (the soil in front of the woods, say)
    // need not be drawn before it: each item learns the bands the layers after it hide.
    std::vector<std::pair<double, double>> bands;
    std::vector<std::size_t> hidden(items.size(), 0);  // bands[0, hidden[i]) lie over item i
    if (draw.enabled && services_.renderer) {
        for (std::size_t i = items.size(); i-- > 0;) {
            hidden[i] = bands.size();
            if (items[i].kind == 1)
                opaque_bands(*static_cast<const ImageLayer*>(items[i].ptr), v, bands);
        }
    }
    std::size_t hiding = 0;
    for (std::size_t n = 0; n < items.size(); ++n) {
        const Item& it = items[n];
        if (hidden[n] != hiding) {
            hiding = hidden[n];
            renderer().hide_rows(std::vector<std::pair<double, double>>(
                bands.begin(), bands.begin() + static_cast<std::ptrdiff_t>(hiding)));
        }
        switch (it.kind) {
            case 0:
                draw_tiles(*static_cast<const TileLayer*>(it.ptr), v);
                break;
            case 1:
                draw_image_layer(*static_cast<const ImageLayer*>(it.ptr), v);
                break;
            case 2:
                draw_particles(*static_cast<const ParticleSystem*>(it.ptr));
                break;
            default: {
                auto* i = const_cast<Instance*>(static_cast<const Instance*>(it.ptr));
                if (i->alive() && i->active() && i->visible) i->on_draw();
            }
        }
    }
    if (hiding != 0) renderer().hide_rows({});
    // Draw end in the same order: the instances among the sorted items.
    inst.clear();
    for (const Item& it : items)
        if (it.kind == 3)
            inst.push_back(const_cast<Instance*>(static_cast<const Instance*>(it.ptr)));
    for (Instance* i : inst)
        if (i->alive() && i->active() && i->visible) i->on_draw_end();
}

namespace {

// A cell (tile column or row, pixel row) of a view edge, kept in int's range: a camera or a
// layer far out (a hero thrown to 1e308, a huge offset) then draws nothing rather than
// overflow the conversion.
int cell_of(double v) {
    constexpr double kFar = 1 << 30;
    return static_cast<int>(std::floor(std::isnan(v) ? 0.0 : std::clamp(v, -kFar, kFar)));
}

// A view whose corner lies within reach: beyond it, steps of a tile or an image's height are
// lost in the rounding of the position.
bool in_reach(const View& v) {
    return std::fabs(v.x) < (1 << 30) && std::fabs(v.y) < (1 << 30);
}

}  // namespace

void Engine::draw_tiles(const TileLayer& layer, int v) {
    if (!draw.enabled || !services_.renderer || !room_data_) return;
    const View& view = views[static_cast<std::size_t>(v)];
    if (!in_reach(view)) return;
    double shift_x = layer.offset_x + view.x * (1 - layer.parallax_x);
    double shift_y = layer.offset_y + view.y * (1 - layer.parallax_y);
    int tw = layer.tile_w, th = layer.tile_h;
    int c0 = std::max(0, cell_of((view.x - shift_x) / tw) - 1);
    int c1 = std::min(layer.columns - 1, cell_of((view.x + view.w - shift_x) / tw) + 1);
    // Tall tiles reach above their cell, so look a few rows further down.
    int r0 = std::max(0, cell_of((view.y - shift_y) / th) - 1);
    int r1 = std::min(layer.rows - 1, cell_of((view.y + view.h - shift_y) / th) + 4);
    bool blend = draw.blend || layer.opacity < 1;
    const std::string* last_path = nullptr;  // a layer's tiles mostly share one image
    int img = -1;
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            std::uint32_t gid = layer.gids[static_cast<std::size_t>(r * layer.columns + c)];
            if ((gid & kTileGidMask) == 0) continue;
            const TileSource* src = room_data_->tile(gid);
            if (!src) continue;
            if (&src->image_path != last_path) {
                if (!last_path || src->image_path != *last_path) img = image_for(src->image_path);
                last_path = &src->image_path;
            }
            if (img < 0) continue;
            bool fx = (gid & kTileFlipX) != 0, fy = (gid & kTileFlipY) != 0;
            double x = shift_x + c * tw;
            double y = shift_y + (r + 1) * th - src->sh;
            renderer().image(ImagePart{img, src->sx, src->sy, src->sw, src->sh}, x, y,
                             fx ? src->sw : 0, fy ? src->sh : 0, fx ? -1 : 1, fy ? -1 : 1, 0,
                             kWhite, layer.opacity, blend);
        }
    }
}

// The fine copy stands in for its layer in a magnified view whose sight of the layer lies
// inside the copy: the menus' camera then shows the backdrops at the screen's resolution.
bool Engine::fine_covers(const ImageLayer& layer, int v, LayerSource& out) {
    return fine_frame_ && fine_fits(layer, v, out);
}

bool Engine::fine_fits(const ImageLayer& layer, int v, LayerSource& out) {
    if (layer.fine_path.empty() || view_transform(v).sx < 1.5) return false;
    int img = image_for(layer.fine_path);
    int w = 0, h = 0;
    if (img < 0 || !renderer().image_size(img, w, h) || w <= 0 || h <= 0) return false;
    const View& view = views[static_cast<std::size_t>(v)];
    double top = layer.y + view.y * (1 - layer.parallax_y);
    double x = layer.x + view.x * (1 - layer.parallax_x) + layer.fine_x, y = top + layer.fine_y;
    double k = 1 / layer.fine_scale, fw = w * k, fh = h * k;
    // the rows of the view the layer's own image reaches
    double y0 = view.y, y1 = view.y + view.h;
    if (layer.image_h > 0) y0 = std::max(y0, top), y1 = std::min(y1, top + layer.image_h);
    bool across = layer.fine_repeat_x || (x <= view.x && x + fw >= view.x + view.w);
    if (!across || (y1 > y0 && (y > y0 || y + fh < y1))) return false;
    out = LayerSource{img, x, y, fw, fh, k, layer.fine_repeat_x, false};
    return true;
}

Engine::LayerSource Engine::layer_source(const ImageLayer& layer, int v) {
    const View& view = views[static_cast<std::size_t>(v)];
    if (!in_reach(view) || !(std::fabs(layer.x) < (1 << 30)) || !(std::fabs(layer.y) < (1 << 30)))
        return {};
    LayerSource src;
    if (fine_covers(layer, v, src)) return src;
    // Where the menus' camera (view 1) is drawn over the whole of view 0, a layer with a fine
    // copy is left out of view 0: its own image need not be read at all.
    if (!layer.fine_path.empty() && v == 0 && views[1].visible) return {};
    int img = image_for(layer.image_path);
    int w = 0, h = 0;
    if (img < 0 || !renderer().image_size(img, w, h) || w <= 0 || h <= 0) return {};
    return LayerSource{img,
                       layer.x + view.x * (1 - layer.parallax_x),
                       layer.y + view.y * (1 - layer.parallax_y),
                       static_cast<double>(w),
                       static_cast<double>(h),
                       1,
                       layer.repeat_x,
                       layer.repeat_y};
}

// A frame uses the fine copies only when each covers its view (a window larger than they were
// made for shows the backdrops' own images, drawn as before).
bool Engine::draws_fine_layers() {
    if (!room_data_ || !services_.renderer) return false;
    LayerSource src;
    bool any = false;
    for (int v = 0; v < 2; ++v) {
        if (!views[static_cast<std::size_t>(v)].visible || view_transform(v).sx < 1.5) continue;
        for (const ImageLayer& l : room_data_->image_layers) {
            if (!l.visible || l.fine_path.empty()) continue;
            if (!fine_fits(l, v, src)) return false;
            any = true;
        }
    }
    return any;
}

// A room with fine copies shows either them or its backdrops' own images (a larger window, the
// hidden hero's level of a menu played in view 0): once the other has been drawn for a second,
// what is no longer drawn is let go, so that the room holds one of the two.
void Engine::settle_backdrops() {
    constexpr int kSettleFrames = 60;
    if (!room_data_ || fine_frame_ == fine_held_) {
        fine_other_frames_ = 0;
        return;
    }
    if (++fine_other_frames_ < kSettleFrames) return;
    fine_held_ = fine_frame_;
    fine_other_frames_ = 0;
    for (const ImageLayer& l : room_data_->image_layers) {
        if (l.fine_path.empty()) continue;
        auto it = images_.find(fine_held_ ? l.image_path : l.fine_path);
        if (it != images_.end() && it->second >= 0) renderer().release_image(it->second);
    }
}

void Engine::draw_image_layer(const ImageLayer& layer, int v) {
    if (!draw.enabled || !services_.renderer) return;
    LayerSource src = layer_source(layer, v);
    if (src.image < 0) return;
    const View& view = views[static_cast<std::size_t>(v)];
    int iw = 0, ih = 0;
    renderer().image_size(src.image, iw, ih);
    ImagePart part{src.image, 0, 0, iw, ih};
    bool blend = draw.blend || layer.opacity < 1;
    double x0 = src.x, x1 = src.x, y0 = src.y, y1 = src.y;
    if (src.repeat_x) {
        x0 = src.x + std::floor((view.x - src.x) / src.w) * src.w;
        x1 = view.x + view.w;
    }
    if (src.repeat_y) {
        y0 = src.y + std::floor((view.y - src.y) / src.h) * src.h;
        y1 = view.y + view.h;
    }
    for (double ty = y0; ty <= y1; ty += src.h)
        for (double tx = x0; tx <= x1; tx += src.w)
            renderer().image(part, tx, ty, 0, 0, src.k, src.k, 0, kWhite, layer.opacity, blend);
}

void Engine::opaque_bands(const ImageLayer& layer, int v,
                          std::vector<std::pair<double, double>>& out) {
    if (!(layer.opacity >= 1)) return;
    LayerSource src = layer_source(layer, v);
    if (src.image < 0) return;
    int iw = 0, ih = 0;
    renderer().image_size(src.image, iw, ih);
    const std::vector<std::uint8_t>* rows = renderer().opaque_rows(src.image);
    if (!rows || rows->size() != static_cast<std::size_t>(ih)) return;
    const View& view = views[static_cast<std::size_t>(v)];
    if (!src.repeat_x && (src.x > view.x || src.x + src.w < view.x + view.w))
        return;  // not edge to edge
    double y0 = src.y, y1 = src.y;
    if (src.repeat_y) {
        y0 = src.y + std::floor((view.y - src.y) / src.h) * src.h;
        y1 = view.y + view.h;
    }
    for (double ty = y0; ty <= y1; ty += src.h) {
        // image rows [r0, r1) lie in the view; a band covers whole image rows
        int r0 = std::max(0, cell_of((view.y - ty) / src.k));
        int r1 = std::min(ih, cell_of(std::ceil((view.y + view.h - ty) / src.k)));
        for (int r = r0; r < r1;) {
            if (!(*rows)[static_cast<std::size_t>(r)]) {
                ++r;
                continue;
            }
            int e = r;
            while (e < r1 && (*rows)[static_cast<std::size_t>(e)]) ++e;
            out.emplace_back(ty + r * src.k, ty + e * src.k);
            r = e;
        }
    }
}

void Engine::draw_particles(const ParticleSystem& sys) {
    if (!draw.enabled) return;
    for (const Particle& p : sys.particles) {
        ParticleType* t = particles.type(p.type);
        if (!t || t->sprite < 0) continue;
        double angle = p.orient;
        // Room y grows downwards, so vy is negated to make angles run counter-clockwise: a
        // particle moving straight up (vx 0, vy -1) adds 90 degrees.
        if (t->orient_relative) angle += std::atan2(-p.vy, p.vx) * 180.0 / std::numbers::pi;
        draw.sprite(t->sprite, t->animate ? p.frame : 0, sys.x + p.x, sys.y + p.y, p.size, p.size,
                    angle, t->color, t->alpha);
    }
}

}  // namespace qm
