// The INI text inside a save file: section header lines "[name]", each followed by lines
// "key=value". Values the game writes are numbers; they come back exactly.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qm {

class IniDocument {
  public:
    static IniDocument parse(std::string_view text);
    std::string serialize() const;

    std::optional<std::string> get(std::string_view section, std::string_view key) const;
    // The value as a number, or def when the section or key is missing or not a number.
    double number(std::string_view section, std::string_view key, double def) const;
    void set(std::string_view section, std::string_view key, std::string value);
    void set_number(std::string_view section, std::string_view key, double value);
    bool empty() const { return sections_.empty(); }
    void clear() { sections_.clear(); }

  private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> keys;
    };
    std::vector<Section> sections_;
};

// Decimal text of a number: whole numbers without a fractional part, others in the shortest
// form that reads back as the same number.
std::string number_text(double v);
// Reads a number in that form; nothing when the text is not a number.
std::optional<double> parse_number(std::string_view text);

}  // namespace qm
