/*
 * Breaks a text into measured lines, first at each # or newline, then at spaces where a paragraph
 * is wider than the wrap limit. Empty paragraphs are kept, so an empty text still yields one line.
 */
#include <string>

#include "engine/render.hpp"

namespace qm {

std::vector<TextLine> layout_text(const FontMetrics& metrics, FontId font, std::string_view text,
                                  double wrap) {
    std::vector<TextLine> lines;
    auto push = [&](std::string s) {
        double w = metrics.line_width(font, s);
        lines.push_back({std::move(s), w});
    };
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find_first_of("#\n", start);
        std::string_view para = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // A limit of zero or less turns wrapping off.
        if (wrap <= 0 || metrics.line_width(font, para) <= wrap) {
            push(std::string(para));
        } else {
            // Greedy wrapping at spaces; a single word wider than the limit stands alone.
            std::string current;
            std::size_t i = 0;
            while (i <= para.size()) {
                std::size_t sp = para.find(' ', i);
                std::string_view word =
                    para.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i);
                std::string candidate =
                    current.empty() ? std::string(word) : current + " " + std::string(word);
                // With 10 px characters and a limit of 50, "ab cd ef" keeps "ab cd" at exactly 50,
                // then "ef" would make 80, so "ab cd" is pushed and "ef" starts the next line.
                if (!current.empty() && metrics.line_width(font, candidate) > wrap) {
                    push(current);
                    current = std::string(word);
                } else {
                    current = candidate;
                }
                if (sp == std::string_view::npos) break;
                i = sp + 1;
            }
            // The loop pushes a line only when a further word overflows it, so the last one is
            // still pending.
            push(current);
        }
        if (end == std::string_view::npos) break;
        // After a trailing # start equals the text's size, which substr accepts, and one more
        // empty line follows.
        start = end + 1;
    }
    return lines;
}

}  // namespace qm
