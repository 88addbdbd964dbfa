/*
 * Turns polylines into paths that can be sampled by fraction of their length. PathLibrary::add
 * measures a polyline once into a table of running lengths, and PathData::at searches that table
 * to turn a position into a point, so points, closed and cumulative must change together.
 * load_folder feeds add from JSON files; an id is an index into paths_.
 */
#include "engine/paths.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/content_error.hpp"
#include "engine/files.hpp"

namespace qm {

// For the closed path (0,0), (10,0), (10,10) cumulative is 0, 10, 20, 34.14. Position 0.5 gives d
// = 17.07, which falls in segment 2 with t about 0.71, so the result is about (10, 7.07).
std::pair<double, double> PathData::at(double p) const {
    if (points.empty()) return {0, 0};
    if (points.size() == 1 || length <= 0) return points.front();
    p = std::clamp(p, 0.0, 1.0);
    double d = p * length;
    std::size_t n = points.size() + (closed ? 1 : 0);
    for (std::size_t i = 1; i < n; ++i) {
        if (d <= cumulative[i] || i + 1 == n) {
            const auto& a = points[i - 1];
            const auto& b = points[i % points.size()];
            // Two equal points in a row make a segment of length zero, which must not be divided
            // by.
            double seg = cumulative[i] - cumulative[i - 1];
            double t = seg > 0 ? (d - cumulative[i - 1]) / seg : 0;
            t = std::clamp(t, 0.0, 1.0);
            return {a.first + (b.first - a.first) * t, a.second + (b.second - a.second) * t};
        }
    }
    return points.back();
}

PathId PathLibrary::add(const std::string& name, std::vector<std::pair<double, double>> points,
                        bool closed) {
    PathData p;
    p.name = name;
    p.points = std::move(points);
    p.closed = closed;
    p.cumulative.push_back(0);
    // A closed path has one more entry, for the segment back to the first point; at() counts its
    // segments the same way.
    std::size_t n = p.points.size() + (closed && p.points.size() > 1 ? 1 : 0);
    for (std::size_t i = 1; i < n; ++i) {
        const auto& a = p.points[i - 1];
        const auto& b = p.points[i % p.points.size()];
        p.length += std::hypot(b.first - a.first, b.second - a.second);
        p.cumulative.push_back(p.length);
    }
    // A known name keeps its id and only its data is replaced, so ids already handed out stay
    // good.
    auto it = by_name_.find(name);
    if (it != by_name_.end()) {
        paths_[static_cast<std::size_t>(it->second)] = std::move(p);
        return it->second;
    }
    auto id = static_cast<PathId>(paths_.size());
    by_name_[name] = id;
    paths_.push_back(std::move(p));
    return id;
}

void PathLibrary::load_folder(const std::string& folder) {
    folder_ = folder;
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(file_path(folder), ec))
        throw ContentError(folder, "is not a folder of paths");
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(file_path(folder), ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // Directory order is unspecified; sorting makes the ids the same on every run.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        std::ifstream in(f);
        nlohmann::json j;
        try {
            in >> j;
            std::vector<std::pair<double, double>> pts;
            for (auto& pt : j.at("points"))
                pts.emplace_back(pt.at(0).get<double>(), pt.at(1).get<double>());
            if (pts.empty()) throw ContentError(path_text(f), "has no points");
            add(path_text(f.stem()), std::move(pts), j.value("closed", false));
        } catch (const nlohmann::json::exception& e) {
            throw ContentError(path_text(f), std::string("is not a valid path: ") + e.what());
        }
    }
}

PathId PathLibrary::id(const std::string& name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? -1 : it->second;
}

PathId PathLibrary::require(const std::string& name) const {
    PathId p = id(name);
    if (p < 0)
        throw ContentError(folder_.empty() ? std::string("content/paths") : folder_,
                           "has no path \"" + name + "\"");
    return p;
}

}  // namespace qm
