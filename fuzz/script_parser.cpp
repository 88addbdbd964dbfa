// A headless runner's input script, as the runner reads it from its --script file.
//
// Rules: parse_script returns events or throws ScriptError naming a line of the script; the
// events it returns have the frames, fields and numbers the runner relies on.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "check.hpp"
#include "engine/input.hpp"
#include "record/script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    long lines = 1;
    for (char c : text) lines += c == '\n';
    try {
        auto events = qm::parse_script(text);
        int last_line = 0;
        for (const qm::ScriptEvent& ev : events) {
            FUZZ_CHECK(ev.line > last_line && ev.line <= lines, "events out of line order");
            last_line = ev.line;
            FUZZ_CHECK(ev.frame >= 0, "an event before the first frame");
            FUZZ_CHECK(!ev.verb.empty(), "an event without a verb");
            for (double n : ev.numbers) FUZZ_CHECK(std::isfinite(n), "a number that is not finite");
            // A slot 0 to 39, or with "slots" the count of them, 0 to 40.
            if (ev.verb == "pad")
                FUZZ_CHECK(!ev.numbers.empty() && ev.numbers[0] >= 0 &&
                               ev.numbers[0] < (ev.action == "slots" ? 41 : 40),
                           "a pad slot out of range");
            if (ev.verb == "touch")
                FUZZ_CHECK(!ev.numbers.empty() && ev.numbers[0] >= 0 && ev.numbers[0] <= 2,
                           "a finger out of range");
            if (ev.verb == "pad" && (ev.action == "button" || ev.action == "axis"))
                FUZZ_CHECK(ev.numbers.size() == 3 && ev.numbers[1] >= 0 &&
                               (ev.numbers[1] < 4096 ||
                                qm::is_standard_control(static_cast<int>(ev.numbers[1]))),
                           "a pad control out of range");
        }
    } catch (const qm::ScriptError& e) {
        FUZZ_CHECK(e.line() >= 1 && e.line() <= lines,
                   "an error naming a line the script does not have");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "parse_script threw something other than ScriptError: %s\n", e.what());
        std::abort();
    }
    // pad_control on the raw text: a role, a raw index below 4096, or -1.
    int control = qm::pad_control(text);
    FUZZ_CHECK(
        control == -1 || (control >= 0 && control < 4096) || qm::is_standard_control(control),
        "a pad control out of range");
    return 0;
}
