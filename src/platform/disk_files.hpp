// The game's data folder on disk, behind the engine's FileStore.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/files.hpp"

namespace qm {

// A folder on disk. A name that is not valid_name is refused. One source file per system
// implements it: platform/posix/disk_files.cpp, platform/win/win_files.cpp.
class DiskFileStore final : public FileStore {
  public:
    explicit DiskFileStore(std::string folder);
    bool exists(const std::string& name) override;
    bool remove(const std::string& name) override;
    std::optional<std::string> read(const std::string& name) override {
        bool unreadable = false;
        return read_checked(name, unreadable);
    }
    std::optional<std::string> read_checked(const std::string& name, bool& unreadable) override;
    // A folder deleted while the game runs is made again by the next write (said on stderr).
    bool write(const std::string& name, std::string_view text) override;
    bool write_all(const std::vector<std::pair<std::string, std::string>>& files) override;
    std::string folder() const override { return folder_; }

  private:
    std::string path(const std::string& name) const;
    bool write_temp(const std::string& name, std::string_view text, std::string& temp_path);
    // The system's own steps (platform/posix/, platform/win/): put a written temporary file in
    // the place of the named one in one step, drop a temporary file, and make the folder's new
    // entries last after files were replaced.
    bool replace(const std::string& temp_path, const std::string& name);
    void discard(const std::string& temp_path);
    void settle();
    std::string folder_;
};

}  // namespace qm
