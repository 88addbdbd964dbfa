/*
 * Converts between operating system values and their names, with one table serving both
 * directions.
 */
#include "engine/host.hpp"

namespace qm {

namespace {
struct OsName {
    Os os;
    const char* name;
};
constexpr OsName kOsNames[] = {
    {Os::windows, "windows"}, {Os::macos, "macos"},           {Os::linux, "linux"},
    {Os::ios, "ios"},         {Os::android, "android"},       {Os::winphone, "winphone"},
    {Os::tizen, "tizen"},     {Os::win8native, "win8native"}, {Os::uwp, "uwp"},
    {Os::other, "other"},
};
}  // namespace

const char* os_name(Os os) {
    for (const auto& n : kOsNames)
        if (n.os == os) return n.name;
    return "other";
}

// The match is exact and case-sensitive: "Windows" gives nothing. An unknown name also gives
// nothing, not Os::other, so the caller can tell the two apart.
std::optional<Os> os_from_name(const std::string& name) {
    for (const auto& n : kOsNames)
        if (name == n.name) return n.os;
    return std::nullopt;
}

}  // namespace qm
