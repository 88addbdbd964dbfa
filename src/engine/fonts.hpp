// The game's four fonts: their ids, and the names fonts.json gives them, in id order.
#pragma once

#include <iterator>

#include "engine/types.hpp"

namespace qm {

enum Font : FontId { font_menus, font_header, font_hud, font_thought, kFontCount };

inline constexpr const char* kFontNames[] = {"menus", "header", "hud", "thought"};
static_assert(std::size(kFontNames) == kFontCount);

}  // namespace qm
