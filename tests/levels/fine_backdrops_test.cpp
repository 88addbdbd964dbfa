// The menus' camera (2x) and the intro's (4x) show their backdrops from fine copies drawn at
// the camera's scale, so they look as sharp as the levels'; the backdrops' own images, many
// times larger, are never read while a copy covers the view, and the copies are let go when
// the view no longer shows them.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include "engine/render.hpp"
#include "engine/room.hpp"
#include "support/test_game.hpp"

namespace qm {
namespace {

// Records which images are read and at what scale they are drawn; knows their sizes from the
// PNG headers.
class Watch final : public DrawsNothing {
  public:
    std::map<int, std::string> paths;
    std::map<std::string, std::set<double>> scales;  // path -> scales drawn at
    bool sharp = false;                              // the last frame's plan
    int load_image(const std::string& path) override {
        int id = static_cast<int>(paths.size());
        paths[id] = path;
        std::ifstream in(path, std::ios::binary);
        unsigned char h[24] = {};
        in.read(reinterpret_cast<char*>(h), sizeof h);
        sizes[id] = {(h[16] << 24) | (h[17] << 16) | (h[18] << 8) | h[19],
                     (h[20] << 24) | (h[21] << 16) | (h[22] << 8) | h[23]};
        return id;
    }
    bool image_size(int id, int& w, int& h) const override {
        auto it = sizes.find(id);
        if (it == sizes.end()) return false;
        w = it->second.first, h = it->second.second;
        return true;
    }
    void begin_frame(const FramePlan& plan) override { sharp = plan.sharp_views; }
    std::set<std::string> released;
    void release_image(int id) override { released.insert(paths[id]); }
    void image(const ImagePart& part, double, double, double, double, double xscale, double, double,
               Color, double, bool) override {
        scales[paths[part.image]].insert(xscale);
    }

  private:
    std::map<int, std::pair<int, int>> sizes;
};

TEST(FineBackdrops, TheIntroAndTheMenusDrawTheirCopiesAndNeverReadTheBackdrops) {
    HeadlessOptions o;
    o.strict_content = false;
    test::TestGame t(o);
    t.write_save(0, "[General]\nLang=0\n");
    Watch watch;
    t.eng().set_renderer(&watch);
    t.start();
    struct Stop {
        const char* room;
        int frames;
        double scale;
    };
    for (Stop s : {Stop{"intro", 30, 0.25}, Stop{"main_menu", 400, 0.5}}) {
        while (t.room_name() != s.room || s.frames-- > 0) {
            t.eng().step_frame();
            t.eng().draw_frame();
            t.eng().finish_frame();
            ASSERT_LT(t.eng().frame(), 2000) << "never reached " << s.room;
        }
        SCOPED_TRACE(s.room);
        EXPECT_TRUE(watch.sharp);
        const RoomData& room = t.eng().room_map(t.eng().room());
        ASSERT_FALSE(room.image_layers.empty());
        for (const ImageLayer& l : room.image_layers) {
            ASSERT_FALSE(l.fine_path.empty()) << l.name;
            EXPECT_EQ(watch.scales[l.fine_path], std::set<double>{s.scale}) << l.fine_path;
        }
    }
    for (const auto& [id, path] : watch.paths)
        EXPECT_EQ(path.find("/fine/") == std::string::npos &&
                      path.find("/backgrounds/") != std::string::npos,
                  false)
            << "read " << path;
    // The hidden hero pressed: the menu's level is played in view 0, at 1x, from the backdrops'
    // own images; a second later the copies are let go.
    t.eng().views[1].visible = false;
    watch.scales.clear();
    for (int n = 0; n < 61; ++n) {
        t.eng().step_frame();
        t.eng().draw_frame();
        t.eng().finish_frame();
    }
    EXPECT_FALSE(watch.sharp);
    for (const ImageLayer& l : t.eng().room_map(t.eng().room()).image_layers) {
        EXPECT_EQ(watch.scales[l.image_path], std::set<double>{1}) << l.image_path;
        EXPECT_TRUE(watch.released.count(l.fine_path)) << l.fine_path;
        EXPECT_FALSE(watch.released.count(l.image_path)) << l.image_path;
    }
    t.eng().set_renderer(t.platform.renderer.get());
}

}  // namespace
}  // namespace qm
