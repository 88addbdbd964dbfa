// The export bundle: every save file in one text, so that a player can carry all their progress
// to another device. For each profile 0 to 11 in turn, the tag "///QLRSave" + number + " "
// followed by that save file's text as stored, its lines joined without line ends (nothing
// for a missing file). Save texts are base64, which never holds a space, so no tag can occur
// inside one, and the space after the number keeps the tag of save 1 from matching inside the
// tags of saves 10 and 11. The exported file holds the base64 encoding of the whole bundle.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/files.hpp"

namespace qm {

inline constexpr const char* kBundleTag = "///QLRSave";

// "///QLRSave" + n + " ".
std::string bundle_tag(int n);

// The bundle of the save files in the folder, before encoding.
std::string build_bundle(FileStore& files);

// A bundle holds the tag of every save 0 to 11 at least once.
bool bundle_valid(std::string_view bundle);

// The twelve save files a bundle gives, by name, in profile order. The section of save i runs
// from the first occurrence of its tag to the first occurrence of the tag of save i + 1 (the
// last one to the bundle's end); its tag is dropped. A section whose next tag comes before its
// own is empty.
std::vector<std::pair<std::string, std::string>> bundle_files(std::string_view bundle);

// Replaces all twelve save files by the bundle's sections: either every file gets its new text
// or, when the folder cannot be written, the old ones stay. False on failure.
bool write_bundle(FileStore& files, std::string_view bundle);

}  // namespace qm
