/*
 * Turns UTF-8 names into system paths and implements the in-memory overlay of a file store. The
 * overlay keeps one entry per changed name in changed_, and reads look there first, then fall
 * through to the base store. Writes and removals touch only that list, so the base is never
 * modified from here.
 */
#include "engine/files.hpp"

#include <cstdio>
#include <filesystem>
#include <string>

namespace qm {

namespace fs = std::filesystem;

// Going through char8_t makes the path constructor take the bytes as UTF-8 on every system.
fs::path file_path(std::string_view utf8) {
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string path_text(const fs::path& path) {
    std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::FILE* open_file(const std::string& utf8, const char* mode) {
#ifdef _WIN32
    std::wstring wide_mode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(file_path(utf8).c_str(), wide_mode.c_str());
#else
    return std::fopen(utf8.c_str(), mode);
#endif
}

// The leading-dot test also rules out "." and "..", and the character list leaves out both slashes
// and the colon.
bool FileStore::valid_name(const std::string& name) {
    if (name.empty() || name.size() > 128 || name[0] == '.') return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// The pointer goes into changed_, so it must be used before anything is appended. Null means the
// name was never changed here, while a pointer to an empty optional means it was removed.
std::optional<std::string>* ScratchFileStore::find(const std::string& name) {
    for (auto& [n, text] : changed_)
        if (n == name) return &text;
    return nullptr;
}

bool ScratchFileStore::remove(const std::string& name) {
    if (auto* t = find(name))
        *t = std::nullopt;
    else
        changed_.emplace_back(name, std::nullopt);
    return true;
}

std::optional<std::string> ScratchFileStore::read(const std::string& name) {
    // A removed name returns nothing here, which hides a file the base still has.
    if (auto* t = find(name)) return *t;
    return base_.read(name);
}

std::optional<std::string> ScratchFileStore::read_checked(const std::string& name,
                                                          bool& unreadable) {
    unreadable = false;
    if (auto* t = find(name)) return *t;
    return base_.read_checked(name, unreadable);
}

bool ScratchFileStore::write(const std::string& name, std::string_view text) {
    if (!valid_name(name)) return false;
    if (auto* t = find(name))
        *t = std::string(text);
    else
        changed_.emplace_back(name, std::string(text));
    return true;
}

bool ScratchFileStore::write_all(const std::vector<std::pair<std::string, std::string>>& files) {
    // All names are checked before the first write, so one bad name leaves every file unchanged.
    for (const auto& [name, text] : files)
        if (!valid_name(name)) return false;
    for (const auto& [name, text] : files) write(name, text);
    return true;
}

}  // namespace qm
