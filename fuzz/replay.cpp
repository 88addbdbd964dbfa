// A recording handed in by someone else, read and played again as `quillmoor-run --replay`
// does, for at most a few hundred frames.
//
// Rules: parse_recording returns a recording or throws ScriptError naming a line the file has;
// what it returns holds no frame past what its checks and end can tell of; the replay ends
// with 0, 1 or 2 and writes nothing outside its own fresh folder (no shot folder is given).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <string>

#include "check.hpp"
#include "record/recording.hpp"
#include "runner.hpp"

namespace {

// Frames played of each input: enough for the intro, the language question and a room or two.
constexpr long kFrames = 300;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    long lines = 0;
    for (char c : text) lines += c == '\n';
    if (!text.empty() && text.back() != '\n') ++lines;
    qm::Recording rec;
    try {
        rec = qm::parse_recording(text);
    } catch (const qm::ScriptError& e) {
        FUZZ_CHECK(e.line() >= 0 && e.line() <= lines,
                   "an error naming a line the file does not have");
        FUZZ_CHECK(std::string(e.what()).size() < 400, "an error quoting more than an excerpt");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "parse_recording threw something other than ScriptError: %s\n",
                     e.what());
        std::abort();
    }
    long checks_bound = (static_cast<long>(rec.checks.size()) + 1) * qm::kCheckInterval + 1;
    FUZZ_CHECK(rec.frames() >= 0 && rec.frames() <= checks_bound,
               "frames past what the checks can tell of");
    for (const auto& c : rec.checks)
        FUZZ_CHECK(c.count <= size, "a check of more state items than the file can list");

    // Played for a bounded number of frames only.
    if (rec.frames() > kFrames) {
        rec.end_frame = kFrames;
        std::erase_if(rec.events, [](const qm::ScriptEvent& ev) { return ev.frame > kFrames; });
        std::erase_if(rec.checks, [](const qm::RecordedCheck& c) { return c.frame >= kFrames; });
    }
    qm::RunnerOptions o;
    o.replay_file = "fuzz";
    o.platform.strict_content = false;
    std::ostringstream out, err;
    int code = qm::run_replay(o, rec, out, err);
    FUZZ_CHECK(code == 0 || code == 1 || code == 2, "a replay ending with another code");
    return 0;
}
