#include "persistence/ini.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <unordered_map>

namespace qm {

namespace {
bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// A value is written in quotes when its bare line would read back as something else: blanks
// at its ends would be trimmed, quotes around it dropped, and "[key=value]" is a section header.
bool needs_quotes(std::string_view key, std::string_view value) {
    if (value.empty()) return false;
    if (blank(value.front()) || blank(value.back())) return true;
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return true;
    return !key.empty() && key.front() == '[' && value.back() == ']';
}

#if defined(__cpp_lib_to_chars)
// The shortest text that reads back as v.
std::string fraction_text(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The whole text as a number in the plain decimal form, or nothing.
std::optional<double> read_decimal(std::string_view text) {
    double v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}
#else
// The same with the C library, for a standard library without floating-point <charconv>
// (the web build's): the fewest digits that read back as v, and strtod held to the plain
// decimal form (no sign "+", no blanks, no hexadecimal).
std::string fraction_text(double v) {
    char buf[64];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
}

std::optional<double> read_decimal(std::string_view text) {
    if (text.empty() || text.front() == '+' || blank(text.front())) return std::nullopt;
    if (text.find_first_of("xX") != std::string_view::npos) return std::nullopt;
    std::string s(text);
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return std::nullopt;
    return v;
}
#endif
}  // namespace

std::string number_text(double v) {
    if (!std::isfinite(v)) return "0";
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v));
        return std::string(buf, r.ptr);
    }
    return fraction_text(v);
}

std::optional<double> parse_number(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::optional<double> v = read_decimal(text);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

IniDocument IniDocument::parse(std::string_view text) {
    IniDocument doc;
    // Sections and keys are found through indexes while parsing, so that a file of a million
    // keys (a save replaced by something huge) reads in linear time.
    std::unordered_map<std::string, std::size_t> section_at;
    std::vector<std::unordered_map<std::string, std::size_t>> key_at;
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t current = kNone;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view line = trim(text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (!line.empty() && line.front() == '[' && line.back() == ']') {
            std::string name(trim(line.substr(1, line.size() - 2)));
            auto [at, added] = section_at.try_emplace(name, doc.sections_.size());
            if (added) {
                doc.sections_.push_back({std::move(name), {}});
                key_at.emplace_back();
            }
            current = at->second;
        } else if (current != kNone && !line.empty() && line.front() != ';' &&
                   line.front() != '#') {
            std::size_t eq = line.find('=');
            if (eq != std::string_view::npos && eq > 0) {
                std::string key(trim(line.substr(0, eq)));
                std::string value(trim(line.substr(eq + 1)));
                if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                    value = value.substr(1, value.size() - 2);
                auto& keys = doc.sections_[current].keys;
                auto [at, added] = key_at[current].try_emplace(key, keys.size());
                if (added)
                    keys.emplace_back(std::move(key), std::move(value));
                else
                    keys[at->second].second = std::move(value);
            }
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return doc;
}

std::string IniDocument::serialize() const {
    std::string out;
    for (const auto& s : sections_) {
        out += '[';
        out += s.name;
        out += "]\n";
        for (const auto& [k, v] : s.keys) {
            out += k;
            out += '=';
            if (needs_quotes(k, v)) {
                out += '"';
                out += v;
                out += '"';
            } else {
                out += v;
            }
            out += '\n';
        }
    }
    return out;
}

std::optional<std::string> IniDocument::get(std::string_view section, std::string_view key) const {
    for (const auto& s : sections_)
        if (s.name == section)
            for (const auto& kv : s.keys)
                if (kv.first == key) return kv.second;
    return std::nullopt;
}

double IniDocument::number(std::string_view section, std::string_view key, double def) const {
    auto v = get(section, key);
    if (!v) return def;
    auto n = parse_number(*v);
    return n ? *n : def;
}

void IniDocument::set(std::string_view section, std::string_view key, std::string value) {
    Section* target = nullptr;
    for (auto& s : sections_)
        if (s.name == section) target = &s;
    if (!target) {
        sections_.push_back({std::string(section), {}});
        target = &sections_.back();
    }
    for (auto& kv : target->keys)
        if (kv.first == key) {
            kv.second = std::move(value);
            return;
        }
    target->keys.emplace_back(std::string(key), std::move(value));
}

void IniDocument::set_number(std::string_view section, std::string_view key, double value) {
    set(section, key, number_text(value));
}

}  // namespace qm
