/*
 * Makes each change in the folder through disk_ and then has the page's script store it; the
 * results returned tell only how the folder step went.
 */
#include "platform/web/web_files.hpp"

#include <emscripten.h>

namespace qm {

WebFileStore::WebFileStore() : disk_(kFolder) {
    // The page's address: the storage belongs to it (and to this browser).
    shown_ = std::string("IndexedDB ") + emscripten_run_script_string("location.origin");
}

void WebFileStore::persist() { EM_ASM({ Module.quillmoor.persist(); }); }

bool WebFileStore::remove(const std::string& name) {
    bool ok = disk_.remove(name);
    persist();
    return ok;
}

bool WebFileStore::write(const std::string& name, std::string_view text) {
    bool ok = disk_.write(name, text);
    if (ok) persist();
    return ok;
}

bool WebFileStore::write_all(const std::vector<std::pair<std::string, std::string>>& files) {
    bool ok = disk_.write_all(files);
    // Runs even when ok is false, unlike in write().
    persist();
    return ok;
}

}  // namespace qm
