// Export and import of every save file from the settings screen of an Android device with the
// storage access framework, through the host's picker, message boxes and yes/no question.
#include "persistence/transfer.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "menus/menu_test.hpp"
#include "persistence/base64.hpp"
#include "persistence/save_store.hpp"
#include "platform/headless/recording_audio.hpp"

namespace qm {
namespace {

using test::MenuGame;

// The first two literals have no comma between them and form one entry. That leaves four texts, in
// the order of the enum below that indexes them.
constexpr const char* kEnglishTexts[] = {
    "The export/import feature is not supported on your device.##Your device doesn't have the "
    "Storage Access Framework.",
    "The file is not a valid save file for this game! No changes made.",
    "The file could not be loaded.",
    "Importing these saves will overwrite your current ones. Do you want to import them?"};
enum { kNoSaf, kNotValid, kCantLoad, kToImport };

using Files = std::map<int, std::optional<std::string>>;

class Transfer : public ::testing::Test {
  protected:
    // The saves are written before the game starts, so it starts with these settings. Saves 0, 1
    // and 7 exist and the other nine do not, which gives the tests both kinds to compare.
    explicit Transfer(int spanish = 0) : t(options()) {
        // Mouse mode 0 is already stored, so the clicks that drive the buttons store nothing.
        t.write_save(
            0, "[General]\nLang=" + std::to_string(spanish) +
                   "\nfx_volume=0.5\nambience_volume=0.8\nMouseMode=0\nTessbrook.Quillmoor=1\n");
        t.write_save(1,
                     "[Savefile]\nTotalLeaves=12\nleaf_id3=1\n[General]\nTessbrook.Quillmoor=1\n");
        t.write_save(7, "[Savefile]\nTutorialComplete=1\n[General]\nTessbrook.Quillmoor=1\n");
        t.start_in(room_settings);
        // The room is entered only at the end of the frame start_in runs; this is the first frame
        // run inside the settings.
        t.frames(1);
    }
    // Static because it is called to build t, before the fixture itself is complete.
    static HeadlessOptions options() {
        HeadlessOptions o = test::menu_options(Os::android);
        o.saf = true;
        return o;
    }
    // Returns the stored bytes without decoding. Unlike read_save it keeps a missing file (no
    // value) apart from an empty one.
    std::optional<std::string> raw(int n) {
        return t.platform.files->read(SaveStore::file_name(n));
    }
    // Has an entry for each save number, so comparing two snapshots also finds files that were
    // created or removed.
    Files snapshot() {
        Files f;
        for (int i = 0; i < kSaveFiles; ++i) f[i] = raw(i);
        return f;
    }
    // Presses "Import Saves" with the host answering `picked`, and runs until the outcome has
    // been read.
    void import(const std::string& picked) {
        // Set before the click, so the answer is ready whenever the game asks for it.
        t.host().imported = picked;
        t.click_button("Import Saves");
        t.frames(2);
    }
    // The returned text is still base64 around the whole bundle, the form import expects; decode
    // it before looking for tags. It leaves "saved" as the host's answer, which the next import
    // replaces.
    std::string exported() {
        t.host().imported = "saved";
        t.click_button("Export Saves");
        t.frames(2);
        return t.host().exported_text;
    }
    MenuGame t;
};

TEST_F(Transfer, ExportThenImportGivesBackEveryFileAndRestartsWithIt) {
    Files before = snapshot();
    std::string bundle = base64_decode(exported());
    EXPECT_EQ(t.host().exported_name, "Quillmoor All Save Files");
    // Read at once, before later host calls are added to the log.
    const HostCall& call = t.host().log.back();
    EXPECT_EQ(call.name, "export_file");
    EXPECT_EQ(call.args,
              (std::vector<std::string>{t.host().exported_text, "Quillmoor All Save Files", "0"}));
    EXPECT_TRUE(bundle_valid(bundle));
    EXPECT_EQ(bundle.find(bundle_tag(0)), 0u);
    EXPECT_TRUE(t.host().messages.empty());

    // Meanwhile the saves change: one is erased, one rewritten, one new.
    t.platform.files->remove(SaveStore::file_name(1));
    // The import has to undo all three changes: save 1 comes back, save 7 gets its old text, and
    // save 3, which the bundle holds as an empty section, becomes an empty file.
    t.write_save(7, "[Savefile]\nTutorialComplete=0\n");
    t.write_save(3, "[Savefile]\nTotalLeaves=40\n");
    Files changed = snapshot();
    // Queued ahead, because the question comes up during the frames that import runs.
    t.host().answers.push_back(true);
    import(t.host().exported_text);
    ASSERT_EQ(t.host().questions.size(), 1u);
    EXPECT_EQ(t.host().questions[0], kEnglishTexts[kToImport]);
    EXPECT_EQ(t.room_name(), "settings");
    EXPECT_EQ(snapshot(), changed) << "nothing is written before the answer";
    // The reference is taken before the restart and used after it, so the test relies on the audio
    // object outliving the restart. Clearing the calls here makes the count below cover just the
    // restarting frame.
    RecordingAudio& audio = t.audio();
    audio.clear_calls();
    t.frames(1);
    EXPECT_EQ(t.room_name(), "intro") << "the program started again";
    EXPECT_EQ(audio.count_calls("stop_all"), 1);
    for (int i = 0; i < kSaveFiles; ++i) {
        // A save that was missing at the export must now exist and be empty; "<missing>" would
        // fail against "".
        std::string expected = before[i].value_or("");
        EXPECT_EQ(raw(i).value_or("<missing>"), expected) << "save " << i;
    }
    // These are the volumes the fixture stored in save 0, read again by the restarted game.
    EXPECT_EQ(t.g().fx_volume, 0.5);
    EXPECT_EQ(t.g().ambience_volume, 0.8);
}

TEST_F(Transfer, ImportedSettingsAreThoseOfTheNextStart) {
    std::string other =
        bundle_tag(0) + base64_encode(
                            "[General]\nLang=1\nfx_volume=0.2\nambience_volume=0.3\n"
                            "Tessbrook.Quillmoor=1\n");
    // The other eleven saves need their bare tags, or the bundle would be refused as invalid.
    for (int i = 1; i < kSaveFiles; ++i) other += bundle_tag(i);
    t.host().answers.push_back(true);
    import(base64_encode(other));
    // The import has only been answered so far; this frame carries it out and restarts.
    t.frames(1);
    ASSERT_EQ(t.room_name(), "intro");
    EXPECT_EQ(t.g().is_spanish, 1);
    EXPECT_EQ(t.g().fx_volume, 0.2);
    EXPECT_EQ(t.g().ambience_volume, 0.3);
    EXPECT_EQ(t.host().language, 1) << "and the host hears the language";
    EXPECT_EQ(t.read_save(1), "") << "an empty section leaves an empty save";
    // read_save also gives "" for a missing file, so existence is checked separately, here on the
    // last save.
    EXPECT_TRUE(t.platform.files->exists(SaveStore::file_name(11)));
}

TEST_F(Transfer, NoChangesNothing) {
    Files before = snapshot();
    // The export asks no question, so this answer is still waiting when the import asks. The count
    // of one below would show otherwise.
    t.host().answers.push_back(false);
    import(exported());
    ASSERT_EQ(t.host().questions.size(), 1u);
    // Extra frames give a late write or restart time to show.
    t.frames(10);
    EXPECT_EQ(t.room_name(), "settings");
    EXPECT_EQ(snapshot(), before);
    for (Button* b : t.buttons()) EXPECT_EQ(b->dlgImport, -1) << b->button_text;
}

TEST_F(Transfer, EveryFailureShowsItsMessageAndChangesNothing) {
    // Eleven of the twelve tags: correctly encoded, but not a complete bundle. The last three
    // cases thus fail in different ways: text that was never encoded, encoded text without tags,
    // and a bundle lacking save 7.
    std::string no_seven;
    for (int i = 0; i < kSaveFiles; ++i)
        if (i != 7) no_seven += bundle_tag(i);
    struct Case {
        std::string picked;
        int message;  // -1: none
    } cases[] = {
        {"noSAF", kNoSaf},
        {"canceled", -1},
        {"empty", -1},
        {"error", kCantLoad},
        {"My shopping list: apples, dung.", kNotValid},
        {base64_encode("My shopping list: apples, dung."), kNotValid},
        {base64_encode(no_seven), kNotValid},
    };
    for (const Case& c : cases) {
        // The cases share one running game. The lists are cleared so that a message from an
        // earlier case is not counted again, and the files are compared with their state just
        // before this case.
        Files before = snapshot();
        t.host().messages.clear();
        t.host().questions.clear();
        import(c.picked);
        t.frames(5);
        EXPECT_TRUE(t.host().questions.empty()) << c.picked;
        if (c.message < 0) {
            EXPECT_TRUE(t.host().messages.empty()) << c.picked;
        } else {
            ASSERT_EQ(t.host().messages.size(), 1u) << c.picked;
            EXPECT_EQ(t.host().messages[0], kEnglishTexts[c.message]) << c.picked;
        }
        EXPECT_EQ(t.room_name(), "settings");
        EXPECT_EQ(snapshot(), before) << c.picked;
    }
}

// The folder takes no new file (here the temporary file's name is held by a folder): the player
// is told, and every save stays as it was.
TEST_F(Transfer, AnImportTheFolderCannotTakeSaysSoAndChangesNothing) {
    // The folder holds another folder, so it is not empty and a plain remove cannot take it out of
    // the way.
    std::filesystem::create_directories(t.platform.data_dir + "/" + SaveStore::file_name(5) +
                                        ".tmp/held");
    // The bundle holds these same saves, so rewriting 0 or 1 would not show. Writing file by file
    // would still be caught: saves 2 to 4 would appear as empty files before save 5 failed.
    Files before = snapshot();
    std::string bundle = exported();
    t.host().messages.clear();
    t.host().answers.push_back(true);
    // The capture ends before the first assertion, so a failing one cannot leave stderr
    // redirected.
    testing::internal::CaptureStderr();
    import(bundle);
    t.frames(10);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("nothing changed"), std::string::npos) << err;
    ASSERT_EQ(t.host().messages.size(), 1u);
    EXPECT_EQ(
        t.host().messages[0],
        "The saves could not be imported: their folder cannot be written.#Nothing was changed.");
    EXPECT_EQ(t.room_name(), "settings");
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Transfer, ExportWithoutTheFrameworkSaysSo) {
    t.click_button("Export Saves");
    // Set after the click, so the test relies on the answer being read in the two frames that
    // follow.
    t.host().imported = "noSAF";
    t.frames(2);
    ASSERT_EQ(t.host().messages.size(), 1u);
    EXPECT_EQ(t.host().messages[0], kEnglishTexts[kNoSaf]);
    // line() joins a call's name and its arguments with spaces.
    EXPECT_EQ(t.host().log.back().line(), "show_message " + std::string(kEnglishTexts[kNoSaf]));
}

TEST_F(Transfer, ThePickersInputIsUndoneTwoFramesLater) {
    for (const char* label : {"Export Saves", "Import Saves"}) {
        // Cancelling shows no message, so nothing but the input state is at work here.
        t.host().imported = "canceled";
        t.click_button(label);
        // As they were when the picker was asked for (the click itself chose the mouse).
        double mouse_mode = t.g().mouse_mode, gp = t.g().gp;
        ASSERT_EQ(mouse_mode, 0);
        // The picker in front: the pointer and a pad seem to have been used.
        t.g().mouse_mode = mouse_mode == 1 ? 0 : 1;
        // Both values now differ from the saved ones: mouse_mode goes from 0 to 1, and gp becomes
        // 3. The first frame must leave gp at 3, and the second must bring both back.
        t.g().gp = 3;
        t.frames(1);
        EXPECT_EQ(t.g().gp, 3) << label;
        t.frames(1);
        EXPECT_EQ(t.g().mouse_mode, mouse_mode) << label;
        EXPECT_EQ(t.g().gp, gp) << label;
    }
}

class SpanishTransfer : public Transfer {
  protected:
    // Stores Lang=1 in save 0 before the game starts; the rest of the fixture stays the same.
    SpanishTransfer() : Transfer(1) {}
};

TEST_F(SpanishTransfer, TextsAndTheHostsLanguage) {
    import("error");
    ASSERT_EQ(t.host().messages.size(), 1u);
    EXPECT_EQ(t.host().messages[0], "No se pudo cargar el archivo.");
    // The message box is the last call in the log, so the picker's call is the one before it.
    EXPECT_EQ(t.host().log[t.host().log.size() - 2].line(),
              "import_file Quillmoor todos archivos guardados 1");
    t.host().answers.push_back(false);
    import(exported());
    ASSERT_EQ(t.host().questions.size(), 1u);
    EXPECT_EQ(t.host().questions[0],
              "Importar estos guardados sobrescribirá los actuales. ¿Quieres importarlos?");
}

}  // namespace
}  // namespace qm
