// The game's per-user data folder: small named text files. The folder on disk is the
// platform's (platform/disk_files.hpp); the engine and the game see only FileStore.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qm {

// Paths are UTF-8 text everywhere in the game; at the system they become what it takes (wide
// characters on Windows, where a narrow path would go through the local code page and miss a
// folder such as C:\Users\José Núñez). Every file the game opens goes through these.
std::filesystem::path file_path(std::string_view utf8);
std::string path_text(const std::filesystem::path& path);
// The characters that end a folder's name in a path.
#ifdef _WIN32
inline constexpr const char* kPathSeparators = "/\\";
#else
inline constexpr const char* kPathSeparators = "/";
#endif
// std::fopen of a UTF-8 path.
std::FILE* open_file(const std::string& utf8, const char* mode);

class FileStore {
  public:
    virtual ~FileStore() = default;
    virtual bool exists(const std::string& name) = 0;
    // Deletes the file; false when it could not be removed (a missing file counts as removed).
    virtual bool remove(const std::string& name) = 0;
    // The whole text of the file, or nothing when it is missing or unreadable.
    virtual std::optional<std::string> read(const std::string& name) = 0;
    // The same, telling a file that is there but cannot be read (no permission, a folder or a
    // pipe of that name, a read error) from a missing one: then nothing with unreadable set.
    virtual std::optional<std::string> read_checked(const std::string& name, bool& unreadable) {
        unreadable = false;
        return read(name);
    }
    // Replaces the file's text. Never leaves a torn or empty file behind: the text goes to a
    // temporary file in the same folder, is flushed and renamed over the old one.
    virtual bool write(const std::string& name, std::string_view text) = 0;
    // Replaces several files so that a crash midway leaves either the old or the new text of
    // each, and the new texts are all complete before the first one is put in place.
    virtual bool write_all(const std::vector<std::pair<std::string, std::string>>& files) = 0;
    // Full path of the folder, as shown to the player.
    virtual std::string folder() const = 0;
    // File names are plain (letters, digits, '_', '.', '-', not starting with '.', at most
    // 128 bytes): nothing that could leave the folder.
    static bool valid_name(const std::string& name);
};

// A folder read as it is, whose changes stay in memory: a session that writes nothing.
class ScratchFileStore final : public FileStore {
  public:
    explicit ScratchFileStore(FileStore& base) : base_(base) {}
    bool exists(const std::string& name) override { return read(name).has_value(); }
    bool remove(const std::string& name) override;
    std::optional<std::string> read(const std::string& name) override;
    std::optional<std::string> read_checked(const std::string& name, bool& unreadable) override;
    bool write(const std::string& name, std::string_view text) override;
    bool write_all(const std::vector<std::pair<std::string, std::string>>& files) override;
    std::string folder() const override { return base_.folder(); }

  private:
    FileStore& base_;
    // name -> its text, or nothing for a file removed here
    std::vector<std::pair<std::string, std::optional<std::string>>> changed_;
    std::optional<std::string>* find(const std::string& name);
};

}  // namespace qm
