// Save texts the fuzzers turned up: what the game reads from a save must read the same after
// the game writes the save back.
#include <gtest/gtest.h>

#include <string>

#include "persistence/ini.hpp"

namespace qm {
namespace {

TEST(SaveTextFound, AValueReadsBackTheSameAfterTheDocumentIsWritten) {
    struct Case {
        const char* line;  // a key line in section [General]
        const char* key;
        const char* value;
    } cases[] = {
        {"[x=\"]\"", "[x", "]"},  // bare, "[x=]" would open a section
        {"[a]b=\"c]\"", "[a]b", "c]"},
        {"k=\" padded \"", "k", " padded "},  // bare, the blanks would be trimmed
        {"k=\"\ttab\"", "k", "\ttab"},
        {"k=\"\"quoted\"\"", "k", "\"quoted\""},  // bare, the quotes would be dropped
        {"k=\"\"", "k", ""},
        {"k=plain \"words\"", "k", "plain \"words\""},
    };
    for (const Case& c : cases) {
        std::string text = std::string("[General]\n") + c.line + "\nTessbrook.Quillmoor=1\n";
        IniDocument doc = IniDocument::parse(text);
        ASSERT_EQ(doc.get("General", c.key), c.value) << c.line;
        IniDocument again = IniDocument::parse(doc.serialize());
        EXPECT_EQ(again.get("General", c.key), c.value) << c.line << " written as\n"
                                                        << doc.serialize();
        // The keys after it stay in their section.
        EXPECT_EQ(again.number("General", "Tessbrook.Quillmoor", 0), 1) << c.line;
    }
}

TEST(SaveTextFound, NumbersAreStillWrittenBare) {
    IniDocument doc = IniDocument::parse("[General]\nLang=1\n[Savefile]\nSeconds=2831.5\n");
    EXPECT_EQ(doc.serialize(), "[General]\nLang=1\n[Savefile]\nSeconds=2831.5\n");
}

}  // namespace
}  // namespace qm
