/*
 * Asks the page's script about the device: system and touch screen at construction, the keyboard
 * afresh on every call.
 */
#include "platform/web/web_host.hpp"

#include <emscripten.h>

namespace qm {

Os WebHost::browser_os() {
    return EM_ASM_INT({ return Module.quillmoor.mobile() ? 1 : 0; }) ? Os::android : Os::linux;
}

WebHost::WebHost() : DesktopHost(browser_os()) {
    touch_ = EM_ASM_INT({ return Module.quillmoor.touchScreen() ? 1 : 0; }) != 0;
}

bool WebHost::android_keyboard() {
    return EM_ASM_INT({ return Module.quillmoor.keyboardSeen ? 1 : 0; }) != 0;
}

}  // namespace qm
