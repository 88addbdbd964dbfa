// An imported file, as the import button handles the text the host gives back: the base64 of
// a bundle of every save file, checked, then written over the twelve saves of the folder.
//
// Rules: nothing crashes; a bundle without every tag is refused; an accepted one replaces all
// twelve saves with its sections, or none when the folder cannot be written; the game then
// reads and writes every imported save, which then exists and gives back what was written;
// exporting the folder gives a valid bundle.
#include <cstddef>
#include <cstdint>
#include <string>

#include "check.hpp"
#include "frame/globals.hpp"
#include "memory_files.hpp"
#include "persistence/base64.hpp"
#include "persistence/save_store.hpp"
#include "persistence/transfer.hpp"

namespace {

using qm::fuzz::MemoryFiles;

// A folder with a few saves of its own, so that an import visibly replaces them.
MemoryFiles old_folder() {
    MemoryFiles f;
    f.files[qm::SaveStore::file_name(0)] =
        qm::base64_encode("[General]\nTessbrook.Quillmoor=1\nLang=1\n");
    f.files[qm::SaveStore::file_name(5)] = qm::base64_encode("[Savefile]\nLeaves=12\n");
    f.files["Other_File"] = "kept";
    return f;
}

void import(const std::string& bundle, bool full) {
    MemoryFiles folder = old_folder();
    folder.full = full;
    const auto before = folder.files;
    bool wrote = qm::write_bundle(folder, bundle);
    FUZZ_CHECK(wrote != full, "an import into a full folder succeeded, or into a good one failed");
    if (!wrote) {
        FUZZ_CHECK(folder.files == before, "a failed import changed the folder");
        return;
    }
    auto sections = qm::bundle_files(bundle);
    FUZZ_CHECK(sections.size() == static_cast<std::size_t>(qm::kSaveFiles), "not twelve saves");
    for (int i = 0; i < qm::kSaveFiles; ++i) {
        const auto& [name, text] = sections[static_cast<std::size_t>(i)];
        FUZZ_CHECK(name == qm::SaveStore::file_name(i), "a save out of order");
        FUZZ_CHECK(folder.files.count(name) && folder.files[name] == text,
                   "a save was not replaced");
    }
    FUZZ_CHECK(folder.files["Other_File"] == "kept", "an import touched a file that is not a save");

    // The restarted game reads every save and writes it back; from then on the save exists.
    qm::Globals g;
    qm::SaveStore store(folder, g);
    for (int i = 0; i < qm::kSaveFiles; ++i) {
        (void)store.savefile_exists(i);
        store.open_savefile(qm::SaveStore::file_name(i));
        double leaves = store.read_number("Savefile", "Leaves", 0);
        store.save_write_number("Savefile", "Leaves", leaves + 1);
        store.close_savefile(1);
        FUZZ_CHECK(store.savefile_exists(i) == 1, "a save the game has written does not exist");
        store.open_savefile(qm::SaveStore::file_name(i));
        FUZZ_CHECK(store.read_number("Savefile", "Leaves", 0) == leaves + 1,
                   "a written number did not come back");
        store.close_savefile(0);
    }
    FUZZ_CHECK(qm::bundle_valid(qm::build_bundle(folder)),
               "the imported folder exports an invalid bundle");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string imported(reinterpret_cast<const char*>(data), size);
    // The host hands back the file's text; the bundle is inside its base64.
    std::string bundle = qm::base64_decode(imported);
    if (qm::bundle_valid(bundle)) {
        import(bundle, false);
        import(bundle, true);
    }
    // The raw text as a bundle too, so the search need not go through base64 to find tags.
    if (qm::bundle_valid(imported)) import(imported, false);
    return 0;
}
