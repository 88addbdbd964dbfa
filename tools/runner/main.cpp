// quillmoor-run: the game without a window, for tests, tools and looking at frames.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>

#include "engine/content_error.hpp"
#include "engine/files.hpp"
#include "platform/arguments.hpp"
#include "record/script.hpp"
#include "runner.hpp"
#include "soak.hpp"

namespace {

// Reads a script or a recording and parses it; false (said on stderr) when it cannot.
template <class Parse>
bool read_input(const std::string& path, const char* what, Parse parse) {
    std::ifstream in(qm::file_path(path), std::ios::binary);
    if (!in) {
        std::cerr << "quillmoor-run: cannot read " << what << " " << path << "\n";
        return false;
    }
    // Read no more than the biggest file taken: /dev/zero as a recording is refused, not swallowed.
    std::string text;
    char chunk[1 << 16];
    std::size_t line_start = 0;  // ... nor more of one line than a line may have
    while (text.size() <= qm::kMaxScriptFile && text.size() - line_start <= qm::kMaxScriptLine &&
           in.read(chunk, sizeof chunk).gcount() > 0) {
        const std::string_view got(chunk, static_cast<std::size_t>(in.gcount()));
        if (std::size_t nl = got.rfind('\n'); nl != std::string_view::npos)
            line_start = text.size() + nl + 1;
        text.append(got);
    }
    if (text.size() > qm::kMaxScriptFile) {
        std::cerr << "quillmoor-run: " << path << ": the " << what << " is larger than "
                  << (qm::kMaxScriptFile >> 20) << " MiB\n";
        return false;
    }
    try {
        parse(text);
    } catch (const qm::ScriptError& e) {
        std::cerr << "quillmoor-run: " << path << ": " << e.what() << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    qm::Utf8Arguments utf8(argc, argv);
    argc = utf8.argc();
    argv = utf8.argv();
    qm::RunnerOptions options;
    try {
        options = qm::parse_runner_options(argc, argv);
    } catch (const qm::UsageError& e) {
        if (*e.what()) std::cerr << "quillmoor-run: " << e.what() << "\n";
        std::cerr << qm::kRunnerUsage;
        return 2;
    }
    if (options.soak) {
        qm::SoakOptions so;
        so.seed = options.soak_seed;
        so.frames = options.frames;
        so.visit_frames = options.soak_visit;
        so.data_dir = options.platform.data_dir;
        so.progress = &std::cerr;
        qm::SoakReport report = qm::run_soak(so);
        std::cout << report.summary() << std::endl;
        return report.ok ? 0 : 1;
    }
    // Like the game: broken content stops the run at start-up, naming the file (exit 2).
    options.platform.check_content = true;
    try {
        if (!options.replay_file.empty()) {
            qm::Recording recording;
            if (!read_input(options.replay_file, "recording", [&](const std::string& text) {
                    recording = qm::parse_recording(text);
                }))
                return 2;
            return qm::run_replay(options, recording, std::cout, std::cerr);
        }
        std::vector<qm::ScriptEvent> script;
        if (!options.script_file.empty() &&
            !read_input(options.script_file, "script",
                        [&](const std::string& text) { script = qm::parse_script(text); }))
            return 2;
        return qm::run_runner(options, script, std::cout);
    } catch (const qm::ContentError& e) {
        std::cerr << "quillmoor-run: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {  // the machine refused (no temporary folder, no memory)
        std::cerr << "quillmoor-run: " << e.what() << "\n";
        return 2;
    }
}
