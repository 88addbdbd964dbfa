// The looped sounds go round without a click: decoded the way the game decodes them, the step
// from a loop's last sample back to its first is, in every channel, no bigger than the
// sound's ordinary step from one sample to the next (the median over the whole loop).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio/sounds.hpp"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace qm {
namespace {

TEST(LoopSeams, EveryLoopedSoundMeetsItsStartWithoutAJump) {
    for (SoundId id : {snd_music, snd_wind, snd_crickets, snd_bee}) {
        const std::string name = sound_name(id);
        const std::string path = std::string(QUILLMOOR_CONTENT_DIR) + "/sounds/" + name + ".ogg";
        int channels = 0, rate = 0;
        short* pcm = nullptr;
        int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &pcm);
        ASSERT_GT(frames, rate) << path;
        for (int c = 0; c < channels; ++c) {
            auto at = [&](int i) { return static_cast<int>(pcm[i * channels + c]); };
            std::vector<int> steps(frames - 1);
            for (int i = 0; i + 1 < frames; ++i) steps[i] = std::abs(at(i + 1) - at(i));
            std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
            int ordinary = steps[steps.size() / 2];
            int seam = std::abs(at(0) - at(frames - 1));
            EXPECT_LE(seam, ordinary)
                << name << " channel " << c << ": from " << at(frames - 1) << " back to " << at(0);
        }
        std::free(pcm);
    }
}

}  // namespace
}  // namespace qm
