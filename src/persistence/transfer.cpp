/*
 * Packs the save files into one tagged text and splits such a text back into files. An import
 * should pass bundle_valid before write_bundle, since splitting itself accepts missing tags and
 * gives empty sections for them.
 */
#include "persistence/transfer.hpp"

#include "persistence/save_store.hpp"

namespace qm {

std::string bundle_tag(int n) {
    return kBundleTag + std::to_string(n) + " ";
}

std::string build_bundle(FileStore& files) {
    std::string bundle;
    for (int i = 0; i < kSaveFiles; ++i) {
        // Added before the file is looked up, so a missing save still leaves its tag and the
        // bundle stays valid.
        bundle += bundle_tag(i);
        std::string name = SaveStore::file_name(i);
        if (!files.exists(name)) continue;
        std::optional<std::string> text = files.read(name);
        if (!text) continue;
        // Read line by line: the line ends are left out.
        for (char c : *text)
            if (c != '\n' && c != '\r') bundle += c;
    }
    return bundle;
}

bool bundle_valid(std::string_view bundle) {
    for (int i = 0; i < kSaveFiles; ++i)
        if (bundle.find(bundle_tag(i)) == std::string_view::npos) return false;
    return true;
}

std::vector<std::pair<std::string, std::string>> bundle_files(std::string_view bundle) {
    std::vector<std::pair<std::string, std::string>> out;
    for (int i = 0; i < kSaveFiles; ++i) {
        std::string tag = bundle_tag(i);
        std::size_t start = bundle.find(tag);
        // In "///QLRSave0 QUJD///QLRSave1 " the section of save 0 runs from 0 to 16; dropping its
        // 12-character tag leaves "QUJD".
        std::size_t end = i + 1 < kSaveFiles ? bundle.find(bundle_tag(i + 1)) : bundle.size();
        if (end == std::string_view::npos) end = bundle.size();
        std::string section;
        if (start != std::string_view::npos && end > start) {
            section.assign(bundle.substr(start, end - start));
            section.erase(0, tag.size());  // the section starts with its tag
        }
        out.emplace_back(SaveStore::file_name(i), std::move(section));
    }
    return out;
}

bool write_bundle(FileStore& files, std::string_view bundle) {
    // A save missing at export has an empty section, so it is written as an empty file.
    return files.write_all(bundle_files(bundle));
}

}  // namespace qm
