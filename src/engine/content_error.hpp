// The one error the content loaders raise: it names the file and what is wrong with it.
#pragma once

#include <stdexcept>
#include <string>

namespace qm {

class ContentError : public std::runtime_error {
  public:
    ContentError(const std::string& file, const std::string& problem)
        : std::runtime_error(file + ": " + problem), file_(file), problem_(problem) {}
    const std::string& file() const { return file_; }
    const std::string& problem() const { return problem_; }

  private:
    std::string file_, problem_;
};

}  // namespace qm
