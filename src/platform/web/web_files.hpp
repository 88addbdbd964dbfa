// The save files in the browser's storage: a folder of Emscripten's in-memory file system, read
// from the browser's IndexedDB before the game starts (page.js). A write is made whole in the
// folder first (a temporary file renamed over the old one); then only the files it wrote are
// stored in IndexedDB, in one transaction, so the stored copy holds either the old or the new
// text of a file, never a torn one, and never touches a file the write did not.
#pragma once

#include "engine/files.hpp"
#include "platform/disk_files.hpp"

namespace qm {

class WebFileStore final : public FileStore {
  public:
    // The folder where the page mounted IndexedDB and read it back (see page.js).
    static constexpr const char* kFolder = "/saves/";

    WebFileStore();
    bool exists(const std::string& name) override { return disk_.exists(name); }
    bool remove(const std::string& name) override;
    std::optional<std::string> read(const std::string& name) override { return disk_.read(name); }
    bool write(const std::string& name, std::string_view text) override;
    bool write_all(const std::vector<std::pair<std::string, std::string>>& files) override;
    // Names the browser's storage, as the settings screen shows it.
    std::string folder() const override { return shown_; }

  private:
    // Stores these files of the folder in IndexedDB (removes those no longer there).
    static void store(const std::vector<std::string>& names);
    DiskFileStore disk_;
    std::string shown_;
};

}  // namespace qm
