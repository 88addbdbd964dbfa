// The save folder on Windows. Every path goes to the system as a wide string, so that a user
// folder such as C:\Users\José Núñez works; the game's own strings stay UTF-8. A file is
// written whole: a temporary file beside it, flushed to the disk, then moved over the old one
// in one step that is itself written through.
#include <windows.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/disk_files.hpp"

namespace qm {

namespace {

std::wstring wide(const std::string& utf8) {
    if (utf8.empty()) return {};
    int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                static_cast<int>(utf8.size()), nullptr, 0);
    if (n <= 0) return {};
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                        w.data(), n);
    return w;
}

class Handle {
  public:
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle() { close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool ok() const { return h_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return h_; }
    bool close() {
        if (!ok()) return true;
        bool closed = CloseHandle(h_) != 0;
        h_ = INVALID_HANDLE_VALUE;
        return closed;
    }

  private:
    HANDLE h_;
};

bool move_over(const std::string& from, const std::string& to) {
    return MoveFileExW(wide(from).c_str(), wide(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace

DiskFileStore::DiskFileStore(std::string folder) : folder_(std::move(folder)) {
    if (!folder_.empty() && folder_.back() != '\\' && folder_.back() != '/') folder_ += '\\';
}

std::string DiskFileStore::path(const std::string& name) const {
    return folder_ + name;
}

bool DiskFileStore::exists(const std::string& name) {
    if (!valid_name(name)) return false;
    DWORD a = GetFileAttributesW(wide(path(name)).c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool DiskFileStore::remove(const std::string& name) {
    if (!valid_name(name)) return false;
    if (DeleteFileW(wide(path(name)).c_str())) return true;
    DWORD e = GetLastError();
    return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND;
}

std::optional<std::string> DiskFileStore::read_checked(const std::string& name, bool& unreadable) {
    unreadable = false;
    if (!valid_name(name)) return std::nullopt;
    Handle f(CreateFileW(wide(path(name)).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!f.ok()) {
        // Missing is missing; anything else (no permission, a folder of that name) is a file
        // that is there and cannot be read, which the game must not write over.
        DWORD e = GetLastError();
        unreadable = e != ERROR_FILE_NOT_FOUND && e != ERROR_PATH_NOT_FOUND;
        return std::nullopt;
    }
    LARGE_INTEGER size;
    if (GetFileType(f.get()) != FILE_TYPE_DISK || !GetFileSizeEx(f.get(), &size)) {
        unreadable = true;
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t done = 0;
    while (done < text.size()) {
        DWORD n = 0;
        if (!ReadFile(f.get(), text.data() + done, static_cast<DWORD>(text.size() - done), &n,
                      nullptr)) {
            unreadable = true;
            return std::nullopt;
        }
        if (n == 0) break;
        done += n;
    }
    text.resize(done);
    return text;
}

bool DiskFileStore::write_temp(const std::string& name, std::string_view text,
                               std::string& temp_path) {
    temp_path = path(name) + ".tmp";
    const std::wstring temp = wide(temp_path);
    // Made new, never opened through what lies there: a link of that name (or a temporary file
    // a crash left behind) is deleted first, and whatever it points to stays as it is.
    auto create = [&] {
        return CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    };
    HANDLE h = create();
    if (h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS &&
        DeleteFileW(temp.c_str()))
        h = create();
    if (h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_PATH_NOT_FOUND && !folder_.empty()) {
        // The folder was deleted while the game ran: made again.
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(wide(folder_)), ec);
        if (!ec) h = create();
    }
    Handle f(h);
    if (!f.ok()) return false;
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < text.size()) {
        DWORD n = 0;
        ok = WriteFile(f.get(), text.data() + done, static_cast<DWORD>(text.size() - done), &n,
                       nullptr) &&
             n > 0;
        done += n;
    }
    ok = ok && FlushFileBuffers(f.get());
    ok = f.close() && ok;
    if (!ok) DeleteFileW(temp.c_str());
    return ok;
}

bool DiskFileStore::replace(const std::string& temp_path, const std::string& name) {
    return move_over(temp_path, path(name));
}

void DiskFileStore::discard(const std::string& temp_path) {
    DeleteFileW(wide(temp_path).c_str());
}

// Each move is written through to the disk already.
void DiskFileStore::settle() {}

}  // namespace qm
