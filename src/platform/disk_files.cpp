// Writing files whole, the same on every system: each file goes to a temporary file beside it
// first, which then takes the old one's place in one step, so a save is the old text or the
// new one, never a torn mix. The system's own steps are in platform/posix/ and platform/win/.
#include "platform/disk_files.hpp"

namespace qm {

bool DiskFileStore::write(const std::string& name, std::string_view text) {
    if (!valid_name(name)) return false;
    std::string temp;
    if (!write_temp(name, text, temp)) return false;
    if (!replace(temp, name)) {
        discard(temp);
        return false;
    }
    settle();
    return true;
}

bool DiskFileStore::write_all(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<std::string> temps;
    for (const auto& [name, text] : files) {
        std::string temp;
        if (!valid_name(name) || !write_temp(name, text, temp)) {
            for (const auto& t : temps) discard(t);
            return false;
        }
        temps.push_back(temp);
    }
    bool ok = true;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!replace(temps[i], files[i].first)) ok = false;
    }
    settle();
    return ok;
}

}  // namespace qm
