// A save folder in memory for the fuzz targets: no disk, and a replacement of several files
// either happens whole or not at all.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/files.hpp"

namespace qm::fuzz {

class MemoryFiles final : public FileStore {
  public:
    bool exists(const std::string& name) override { return files.count(name) != 0; }
    bool remove(const std::string& name) override {
        files.erase(name);
        return true;
    }
    std::optional<std::string> read(const std::string& name) override {
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    bool write(const std::string& name, std::string_view text) override {
        if (full) return false;
        files[name] = std::string(text);
        return true;
    }
    bool write_all(const std::vector<std::pair<std::string, std::string>>& batch) override {
        if (full) return false;
        for (const auto& [name, text] : batch) files[name] = text;
        return true;
    }
    std::string folder() const override { return "memory"; }

    std::map<std::string, std::string> files;
    bool full = false;  // every write fails, as on a full disk
};

}  // namespace qm::fuzz
