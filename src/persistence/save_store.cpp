/*
 * Carries a save from disk into memory and back. Opening a file joins its stored lines, decodes
 * the base64 and parses the result into doc_; reads and writes then touch only doc_, and closing
 * with write set serializes, encodes and stores it under g_.current_file. Failures are told on
 * stderr and collected as a notice in both languages.
 */
#include "persistence/save_store.hpp"

#include <cstdio>

#include "persistence/base64.hpp"

namespace qm {

// number_text drops the fraction of a whole number, so 3.0 gives "Quillmoor_Save_3".
std::string SaveStore::file_name(double n) {
    return kSavePrefix + number_text(n);
}

std::string SaveStore::decode_text(const std::string& stored) {
    // Every line joins the accumulator followed by "#"; the decoder skips the separators.
    std::string acc;
    acc.reserve(stored.size() + 16);
    long lines = 0;
    std::size_t start = 0;
    while (start < stored.size()) {
        std::size_t end = stored.find('\n', start);
        std::size_t stop = end == std::string::npos ? stored.size() : end;
        // The count rises before the test: exactly kMaxSaveLines lines still decode, one more
        // gives an empty text. A final line end opens no further line.
        if (++lines > kMaxSaveLines) return std::string();
        acc.append(stored, start, stop - start);
        acc += '#';
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return base64_decode(acc);
}

void SaveStore::open_savefile(const std::string& name) {
    g_.current_file = name;
    bool unreadable = false;
    auto text = files_.read_checked(name, unreadable);
    // Set anew on each open, so an unreadable file blocks writing only until the next open.
    keep_open_file_ = unreadable;
    if (unreadable) {
        // There, but not readable: every key reads its default, and the file stays as it is.
        report_unreadable(name);
    } else if (!text) {
        if (!files_.write(name, "")) report_write_failure(name);
    }
    doc_ = IniDocument::parse(text ? decode_text(*text) : std::string());
}

double SaveStore::read_number(const std::string& section, const std::string& key,
                              double def) const {
    return doc_.number(section, key, def);
}

void SaveStore::save_write_number(const std::string& section, const std::string& key,
                                  double value) {
    doc_.set_number(section, key, value);
}

void SaveStore::close_savefile(double write) {
    if (write > 0.5) {
        // The marker must be in doc_ before it is serialized; savefile_exists looks for it later.
        save_write_number("General", kMarkerKey, 1);
        std::string encoded = base64_encode(doc_.serialize());
        // With no name or an unreadable file no write is tried, so no write failure is reported
        // either.
        if (!g_.current_file.empty() && !keep_open_file_ && !files_.write(g_.current_file, encoded))
            report_write_failure(g_.current_file);
        g_.current_file = "";
    }
    // Also runs when write is 0, which is how unsaved changes are dropped.
    doc_.clear();
}

double SaveStore::savefile_exists(double n) {
    open_savefile(file_name(n));
    // Read before closing, because closing clears doc_. A file just created by the open has no
    // marker and gives 0.
    double v = read_number("General", kMarkerKey, 0);
    close_savefile(0);
    return v;
}

// Replaces the open document, so call it only when no other save has unsaved changes.
void SaveStore::write_setting(const std::string& key, double value) {
    open_savefile(file_name(0));
    save_write_number("General", key, value);
    close_savefile(1);
}

void SaveStore::delete_profile(const std::string& n) {
    std::string name = kSavePrefix + n;
    if (files_.exists(name)) files_.remove(name);
}

void SaveStore::report_write_failure(const std::string& name) {
    // One flag serves all files: after the first failure, later ones stay silent whatever their
    // name.
    if (reported_) return;
    reported_ = true;
    std::fprintf(stderr,
                 "quillmoor: cannot write %s in %s; the game goes on, but settings and progress "
                 "will not be kept\n",
                 name.c_str(), files_.folder().c_str());
    tell("The save files cannot be written in " + files_.folder() +
             ".#The game goes on, but settings and progress will not be kept.",
         "No se pueden escribir las partidas en " + files_.folder() +
             ".#El juego sigue, pero la configuración y el progreso no se guardarán.");
}

void SaveStore::report_unreadable(const std::string& name) {
    // Remembered by name, unlike write failures, so a second unreadable file is still told.
    for (const auto& n : unreadable_told_)
        if (n == name) return;
    unreadable_told_.push_back(name);
    std::fprintf(stderr,
                 "quillmoor: %s in %s is there but cannot be read; the game leaves it as it is and "
                 "plays without it (what it would store there is not kept)\n",
                 name.c_str(), files_.folder().c_str());
    tell(name +
             " cannot be read.#The game leaves it as it is and plays without it; progress in it is "
             "not kept.",
         "No se puede leer " + name +
             ".#El juego lo deja como está y juega sin él; su progreso no se guarda.");
}

void SaveStore::tell(const std::string& en, const std::string& es) {
    // Messages add up: "A" then "B" gives "A#B".
    notice_en_ += (notice_en_.empty() ? "" : "#") + en;
    notice_es_ += (notice_es_.empty() ? "" : "#") + es;
}

}  // namespace qm
