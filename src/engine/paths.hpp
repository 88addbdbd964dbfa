// Paths: polylines that instances follow at a speed (content/paths/<name>.json).
//   { "points": [[x, y], ...], "closed": false }
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/types.hpp"

namespace qm {

struct PathData {
    std::string name;
    std::vector<std::pair<double, double>> points;
    bool closed = false;
    std::vector<double> cumulative;  // length up to each point
    double length = 0;
    // The point at position p (0 at the first point, 1 at the end).
    std::pair<double, double> at(double p) const;
};

class PathLibrary {
  public:
    // Reads every *.json file of the folder; throws ContentError on a bad file.
    void load_folder(const std::string& folder);
    PathId add(const std::string& name, std::vector<std::pair<double, double>> points, bool closed);
    PathId id(const std::string& name) const;
    PathId require(const std::string& name) const;
    const PathData* get(PathId id) const {
        return id >= 0 && static_cast<std::size_t>(id) < paths_.size()
                   ? &paths_[static_cast<std::size_t>(id)]
                   : nullptr;
    }

  private:
    std::vector<PathData> paths_;
    std::unordered_map<std::string, PathId> by_name_;
    std::string folder_;
};

}  // namespace qm
