// The pull on everything that falls: the hero (once it stops rising on a held jump), the
// carried items, beetles, water drops and a crumbling platform's pieces.
#pragma once

namespace qm {

inline constexpr double kGravity = 0.6;  // px per frame per frame

}  // namespace qm
