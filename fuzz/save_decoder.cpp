// A save file's stored text, as the game reads it back: the base64 line rule, the INI text it
// decodes to, the numbers in it, and the text the game writes after changing it.
//
// Rules: nothing crashes; whatever a document holds comes back the same after it is written
// and read again; every value that reads as a number writes back as the same number; base64
// gives back exactly the bytes it encoded.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check.hpp"
#include "persistence/base64.hpp"
#include "persistence/ini.hpp"
#include "persistence/save_store.hpp"

namespace {

using qm::IniDocument;

std::string_view trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Reads an INI text the way the save format describes it and checks every key it holds, its
// value and its number in the document the game parsed, then in that document written and read
// again.
void check_text(std::string_view text) {
    IniDocument doc = IniDocument::parse(text);
    std::string written = doc.serialize();
    IniDocument again = IniDocument::parse(written);
    FUZZ_CHECK(again.serialize() == written, "a written document reads back differently");

    std::string section;
    bool in_section = false;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = trim(text.substr(start, end - start));
        start = end + 1;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            section.assign(trim(line.substr(1, line.size() - 2)));
            in_section = true;
            continue;
        }
        if (!in_section || line.empty() || line.front() == ';' || line.front() == '#') continue;
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos || eq == 0) continue;
        std::string key(trim(line.substr(0, eq)));

        auto value = doc.get(section, key);
        FUZZ_CHECK(value.has_value(), "a key of the text is missing from its document");
        FUZZ_CHECK(again.get(section, key) == value, "a value changed after writing and reading");

        auto n = qm::parse_number(*value);
        double read = doc.number(section, key, -12345.5);
        if (n) {
            FUZZ_CHECK(read == *n, "number() disagrees with parse_number()");
            auto back = qm::parse_number(qm::number_text(*n));
            FUZZ_CHECK(back && *back == *n, "a number does not come back exactly");
            FUZZ_CHECK(again.number(section, key, -1) == read,
                       "a number changed after writing and reading");
        } else {
            FUZZ_CHECK(read == -12345.5, "a value that is not a number did not give the default");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);

    // The input as the stored, base64 text of a save file.
    check_text(qm::SaveStore::decode_text(input));

    // The input as the INI text itself.
    check_text(input);
    IniDocument doc = IniDocument::parse(input);
    std::string stored = qm::base64_encode(doc.serialize());
    FUZZ_CHECK(qm::SaveStore::decode_text(stored) == doc.serialize(),
               "a stored save decodes differently");

    // Base64 of arbitrary bytes comes back exactly, also split into lines.
    std::string encoded = qm::base64_encode(input);
    FUZZ_CHECK(qm::base64_decode(encoded) == input, "base64 does not round trip");
    if (encoded.size() > 4) {
        std::string lines = encoded;
        lines.insert(encoded.size() / 2, "\r\n");
        FUZZ_CHECK(qm::SaveStore::decode_text(lines) == input,
                   "a save split into lines decodes differently");
    }
    return 0;
}
