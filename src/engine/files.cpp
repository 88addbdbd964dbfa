#include "engine/files.hpp"

namespace qm {

bool FileStore::valid_name(const std::string& name) {
    if (name.empty() || name.size() > 128 || name[0] == '.') return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::optional<std::string>* ScratchFileStore::find(const std::string& name) {
    for (auto& [n, text] : changed_)
        if (n == name) return &text;
    return nullptr;
}

bool ScratchFileStore::remove(const std::string& name) {
    if (auto* t = find(name)) *t = std::nullopt;
    else changed_.emplace_back(name, std::nullopt);
    return true;
}

std::optional<std::string> ScratchFileStore::read(const std::string& name) {
    if (auto* t = find(name)) return *t;
    return base_.read(name);
}

bool ScratchFileStore::write(const std::string& name, std::string_view text) {
    if (!valid_name(name)) return false;
    if (auto* t = find(name)) *t = std::string(text);
    else changed_.emplace_back(name, std::string(text));
    return true;
}

bool ScratchFileStore::write_all(const std::vector<std::pair<std::string, std::string>>& files) {
    for (const auto& [name, text] : files)
        if (!valid_name(name)) return false;
    for (const auto& [name, text] : files) write(name, text);
    return true;
}

}  // namespace qm
