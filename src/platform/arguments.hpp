// The command line as UTF-8, like every other text of the game. On Windows a console program's
// argv comes in the local code page, which cannot hold every file name (C:\Users\José Núñez in
// a code page without é or ñ); the wide command line can.
#pragma once

#include <string>
#include <vector>

namespace qm {

class Utf8Arguments {
  public:
    // One source file per system: platform/posix/arguments.cpp, platform/win/arguments.cpp.
    Utf8Arguments(int argc, char** argv);
    int argc() const { return static_cast<int>(text_.size()); }
    char** argv() { return pointers_.data(); }

  private:
    std::vector<std::string> text_;
    std::vector<char*> pointers_;
    void point() {
        for (auto& t : text_) pointers_.push_back(t.data());
        pointers_.push_back(nullptr);
    }
};

}  // namespace qm
