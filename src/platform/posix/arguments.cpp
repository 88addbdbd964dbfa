// The command line on POSIX systems is taken as it comes: UTF-8 on every system the game runs on.
#include "platform/arguments.hpp"

namespace qm {

Utf8Arguments::Utf8Arguments(int argc, char** argv) : text_(argv, argv + argc) {
    point();
}

}  // namespace qm
