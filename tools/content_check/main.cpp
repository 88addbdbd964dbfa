// quillmoor-check [ROOMS_FOLDER]: checks every room map (default: the game's own rooms) and
// prints one line per problem; exit code 0 when there is none, 1 when there are, 2 when the
// game's content cannot be loaded.
#include <cstdio>
#include <exception>
#include <string>

#include "content_check/content_check.hpp"
#include "platform/arguments.hpp"
#include "record/headless_platform.hpp"

int main(int argc, char** argv) {
    qm::Utf8Arguments utf8(argc, argv);
    argc = utf8.argc();
    argv = utf8.argv();
    try {
        qm::HeadlessPlatform platform{qm::HeadlessOptions{}};
        std::string folder = argc > 1 ? argv[1] : platform.game->content_dir + "/rooms";
        qm::ContentReport report = qm::check_rooms(*platform.game, folder);
        std::fputs(report.text().c_str(), stdout);
        std::printf("%d rooms, %d objects, %zu problems\n", report.rooms, report.objects,
                    report.problems.size());
        return report.ok() ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillmoor-check: %s\n", e.what());
        return 2;
    }
}
