#pragma once
// Whether this build may start threads of its own. The web build runs on the browser's one
// thread (no shared-memory threads without special server headers), so the work the desktop
// does in the background (reading maps, decoding images, compressing screenshots) is done in
// place there.

namespace qm {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

}  // namespace qm
