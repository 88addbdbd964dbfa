// Files for the tests: a folder of their own, and whole files read and written at once.
#pragma once

#include <string>

namespace qm::test {

// A fresh folder under the system's temporary folder, removed with everything in it when the
// test is done, also what a test made read-only (links are removed, never followed).
struct TempDir {
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // A path inside the folder.
    std::string file(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

// The file's bytes; "" when it cannot be read.
std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);

}  // namespace qm::test
