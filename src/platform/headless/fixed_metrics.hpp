// Font metrics without fonts: every character is as wide as `advance`. For tools and tests
// that run without the font files.
#pragma once

#include "engine/render.hpp"

namespace qm {

class FixedMetrics final : public FontMetrics {
  public:
    double advance = 8, height = 16;
    double line_width(FontId, std::string_view line) const override {
        double n = 0;
        for (unsigned char c : line)
            if ((c & 0xC0) != 0x80) n += 1;  // count UTF-8 characters, not bytes
        return n * advance;
    }
    double line_height(FontId) const override { return height; }
};

}  // namespace qm
