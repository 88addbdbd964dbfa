// The save store: twelve files "Quillmoor_Save_0" to "Quillmoor_Save_11" in the per-user data
// folder, each one line of base64 text of an INI document. One document is open at a time;
// every user opens, reads or writes and closes it within one handler.
#pragma once

#include <string>
#include <vector>

#include "engine/files.hpp"
#include "frame/globals.hpp"
#include "persistence/ini.hpp"

namespace qm {

inline constexpr const char* kSavePrefix = "Quillmoor_Save_";
inline constexpr const char* kMarkerKey = "Tessbrook.Quillmoor";
inline constexpr int kSaveFiles = 12;
// A file with more lines than this reads as an empty document.
inline constexpr long kMaxSaveLines = 1000000;

class SaveStore {
  public:
    SaveStore(FileStore& files, Globals& g) : files_(files), g_(g) {}

    // "Quillmoor_Save_" + n.
    static std::string file_name(double n);

    // Makes the named save file the open document (creating a missing file empty).
    void open_savefile(const std::string& name);
    // A number of the open document, or def.
    double read_number(const std::string& section, const std::string& key, double def) const;
    void save_write_number(const std::string& section, const std::string& key, double value);
    // write = 1: sets the marker, writes the document back into current_file; 0: drops it.
    void close_savefile(double write);
    // 1 when save file n carries the marker key (an empty file is left behind when missing).
    double savefile_exists(double n);
    // Writes one setting into section "General" of save file 0 (opened, written and closed).
    void write_setting(const std::string& key, double value);
    // Deletes save file n (given as text) if it exists.
    void delete_profile(const std::string& n);

    // Decodes a save file's stored text into its INI text, with the line rule.
    static std::string decode_text(const std::string& stored);
    const IniDocument& document() const { return doc_; }

    // What the player is told about the save files (one that cannot be read, a folder that
    // cannot be written), in English or Spanish, "#" between lines; "" when all is well. Each
    // is said once, also on stderr.
    const std::string& notice(bool spanish) const { return spanish ? notice_es_ : notice_en_; }

  private:
    void report_write_failure(const std::string& name);
    void report_unreadable(const std::string& name);
    void tell(const std::string& en, const std::string& es);
    FileStore& files_;
    Globals& g_;
    IniDocument doc_;
    bool reported_ = false;
    // The open file exists but cannot be read: it is kept as it is, never written over.
    bool keep_open_file_ = false;
    std::vector<std::string> unreadable_told_;
    std::string notice_en_, notice_es_;
};

}  // namespace qm
