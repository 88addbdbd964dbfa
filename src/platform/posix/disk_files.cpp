// The disk store on POSIX systems: a file is written whole to a temporary file beside it,
// flushed, renamed over the old one, and the folder flushed after.
#include "platform/disk_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace qm {

namespace fs = std::filesystem;

DiskFileStore::DiskFileStore(std::string folder) : folder_(std::move(folder)) {
    if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
}

std::string DiskFileStore::path(const std::string& name) const {
    return folder_ + name;
}

bool DiskFileStore::exists(const std::string& name) {
    if (!valid_name(name)) return false;
    std::error_code ec;
    return fs::is_regular_file(path(name), ec);
}

bool DiskFileStore::remove(const std::string& name) {
    if (!valid_name(name)) return false;
    std::error_code ec;
    fs::remove(path(name), ec);
    return !ec;
}

std::optional<std::string> DiskFileStore::read_checked(const std::string& name, bool& unreadable) {
    unreadable = false;
    if (!valid_name(name)) return std::nullopt;
    // Without waiting: a pipe of that name has no writer, and the game must not hang on it.
    int fd = ::open(path(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        unreadable = errno != ENOENT && errno != ENOTDIR;
        return std::nullopt;
    }
    struct stat st {};
    std::string text;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) text.reserve(static_cast<std::size_t>(st.st_size));
    char buf[1 << 16];
    while (ok) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!ok) {
        unreadable = true;
        return std::nullopt;
    }
    return text;
}

bool DiskFileStore::write_temp(const std::string& name, std::string_view text,
                               std::string& temp_path) {
    temp_path = path(name) + ".tmp";
    // Made new, never opened through what lies there: a link of that name (or a temporary file
    // a crash left behind) is removed first, whatever it points to stays as it is.
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(temp_path.c_str(), flags, 0644);
    if (fd < 0 && errno == EEXIST && ::unlink(temp_path.c_str()) == 0)
        fd = ::open(temp_path.c_str(), flags, 0644);
    if (fd < 0 && errno == ENOENT && !folder_.empty()) {
        // The folder was deleted while the game ran: made again.
        std::error_code ec;
        if (fs::create_directories(folder_, ec) && !ec)
            std::fprintf(stderr, "quillmoor: the data folder %s was gone; it is made again\n",
                         folder_.c_str());
        fd = ::open(temp_path.c_str(), flags, 0644);
    }
    if (fd < 0) return false;
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            ::unlink(temp_path.c_str());
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(temp_path.c_str());
        return false;
    }
    return true;
}

static void sync_folder(const std::string& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool DiskFileStore::replace(const std::string& temp_path, const std::string& name) {
    return std::rename(temp_path.c_str(), path(name).c_str()) == 0;
}

void DiskFileStore::discard(const std::string& temp_path) {
    ::unlink(temp_path.c_str());
}

void DiskFileStore::settle() {
    sync_folder(folder_);
}

}  // namespace qm
