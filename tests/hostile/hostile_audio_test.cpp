// No audio device: the whole game on OpenAL Soft whose only driver cannot open plays through
// the intro, a menu and the rooms with music, rain and placed sounds, silently, after one line.
// OpenAL Soft reads its configuration once per process, so the game runs in a child.
#include <gtest/gtest.h>

#include <cstdlib>

#include "hostile.hpp"
#include "platform/disk_files.hpp"
#include "platform/headless/headless_host.hpp"
#include "platform/openal/openal_audio.hpp"
#include "platform/sdl/ttf_fonts.hpp"

namespace qm {
namespace {

TEST(HostileAudio, WithoutADeviceTheGamePlaysOnSilently) {
    test::TempDir dir;
    std::string conf = dir.path + "/alsoft.conf";
    test::write_file(conf, "[general]\ndrivers = wave\n[wave]\nfile =\n");
    std::string err;
    int code = hostile::in_child(
        [&] {
            setenv("ALSOFT_CONF", conf.c_str(), 1);
            HeadlessWindow window;
            HeadlessHost host;
            FramePads pads;
            NullRenderer renderer;
            TtfFonts fonts(std::string(QUILLMOOR_CONTENT_DIR) + "/fonts/fonts.json");
            DiskFileStore files(dir.path);
            OpenAlAudio audio;
            if (audio.has_device()) return 2;
            Services s;
            s.renderer = &renderer;
            s.metrics = &fonts;
            s.audio = &audio;
            s.files = &files;
            s.host = &host;
            s.window = &window;
            s.pads = &pads;
            Engine e(s);
            Game game(e, QUILLMOOR_CONTENT_DIR);
            game.start();
            auto frames = [&](int n) {
                for (int i = 0; i < n && !e.ended(); ++i) e.run_frame();
            };
            auto go = [&](RoomId room, double profile, int n) {
                game.g.profile = profile;
                e.goto_room(room);
                frames(n);
                return e.room() == room;
            };
            frames(120);  // the intro's sounds
            if (!go(room_main_menu, 0, 60)) return 3;
            if (!go(room_game, 1, 1)) return 4;
            e.input.key_event(key_code("Right", false), true);
            frames(200);
            if (!e.first(player)) return 5;
            if (!go(room_after_hours, 10, 200)) return 6;  // the rain and its crickets
            if (!go(room_animation_1, 1, 150)) return 7;   // the ending's music
            return 0;
        },
        err);
    EXPECT_EQ(code, 0) << err;
    EXPECT_EQ(hostile::line_count(err), 1) << err;
    EXPECT_NE(err.find("no audio device"), std::string::npos) << err;
}

}  // namespace
}  // namespace qm
