// quillmoor-run: the game without a window, for tests, tools and looking at frames.
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/content_error.hpp"
#include "runner.hpp"
#include "script.hpp"
#include "soak.hpp"

int main(int argc, char** argv) {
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
    std::vector<qm::ScriptEvent> script;
    if (!options.script_file.empty()) {
        std::ifstream in(options.script_file, std::ios::binary);
        if (!in) {
            std::cerr << "quillmoor-run: cannot read script " << options.script_file << "\n";
            return 2;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        try {
            script = qm::parse_script(ss.str());
        } catch (const qm::ScriptError& e) {
            std::cerr << "quillmoor-run: " << options.script_file << ": " << e.what() << "\n";
            return 2;
        }
    }
    try {
        return qm::run_runner(options, script, std::cout);
    } catch (const qm::ContentError& e) {
        std::cerr << "quillmoor-run: " << e.what() << "\n";
        return 2;
    }
}
