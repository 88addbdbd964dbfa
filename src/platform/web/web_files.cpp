/*
 * Changes the save files in the folder first, through disk_, and then gives the page their names
 * so that it stores those files.
 */
#include "platform/web/web_files.hpp"

#include <emscripten.h>

#include <nlohmann/json.hpp>

namespace qm {

WebFileStore::WebFileStore() : disk_(kFolder) {
    // The page's address: the storage belongs to it (and to this browser).
    shown_ = std::string("IndexedDB ") + emscripten_run_script_string("location.origin");
}

void WebFileStore::store(const std::vector<std::string>& names) {
    nlohmann::json list = names;
    EM_ASM({ Module.quillmoor.store(JSON.parse(UTF8ToString($0))); }, list.dump().c_str());
}

bool WebFileStore::remove(const std::string& name) {
    bool ok = disk_.remove(name);
    // Called even when the removal failed: what the page does with the name depends on what the
    // folder then holds.
    store({name});
    return ok;
}

bool WebFileStore::write(const std::string& name, std::string_view text) {
    bool ok = disk_.write(name, text);
    if (ok) store({name});
    return ok;
}

bool WebFileStore::write_all(const std::vector<std::pair<std::string, std::string>>& files) {
    bool ok = disk_.write_all(files);
    std::vector<std::string> names;
    for (const auto& f : files) names.push_back(f.first);
    // Stored whatever ok says, unlike in write().
    store(names);
    return ok;
}

}  // namespace qm
