// The game's per-user data folder: small named text files. The folder on disk is the
// platform's (platform/disk_files.hpp); the engine and the game see only FileStore.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qm {

class FileStore {
public:
    virtual ~FileStore() = default;
    virtual bool exists(const std::string& name) = 0;
    // Deletes the file; false when it could not be removed (a missing file counts as removed).
    virtual bool remove(const std::string& name) = 0;
    // The whole text of the file, or nothing when it is missing or unreadable.
    virtual std::optional<std::string> read(const std::string& name) = 0;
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
