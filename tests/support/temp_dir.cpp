/*
 * Makes and clears away a test's temporary folder, and reads and writes files as plain bytes
 * without translating line ends.
 */
#include "support/temp_dir.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "record/headless_platform.hpp"

namespace qm::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
    path = make_temp_folder(fs::temp_directory_path(), "quillmoor-test-");
}

TempDir::~TempDir() {
    // The calls report through ec instead of throwing, as a destructor must not throw. A subfolder
    // gets its rights while the iterator stands on it, before the next increment goes down into
    // it.
    std::error_code ec;
    // Folders a test made read-only must be opened up again before they can go.
    for (auto it = fs::recursive_directory_iterator(path, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (!it->is_symlink(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path, ec);
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void write_file(const std::string& path, const std::string& bytes) {
    // The unnamed stream closes at the end of the statement, so the bytes are out before the
    // function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace qm::test
