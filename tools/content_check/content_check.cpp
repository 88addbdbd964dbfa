/*
 * Walks a folder's room maps in sorted path order and gathers what is wrong with their objects
 * into one ContentReport. check_rooms loads a map and hands it to check_room, which looks up each
 * object's kind, tries its settings on a throwaway instance and then applies the extra vine_spawn
 * rule. Problems are appended rather than thrown, so a bad object or a map that fails with
 * ContentError does not hide what comes after it.
 */
#include "content_check.hpp"

#include <algorithm>
#include <filesystem>

#include "engine/content_error.hpp"
#include "engine/instance.hpp"

namespace qm {

namespace {

// Settings whose meaning depends on the object.
void check_required(const PlacedObject& obj, const RoomData& room, ContentReport& report) {
    if (obj.type != "vine_spawn") return;
    auto it = std::find_if(obj.settings.begin(), obj.settings.end(),
                           [](const auto& s) { return s.first == "length"; });
    if (it == obj.settings.end())
        report.problems.push_back({room.file, obj.id, "vine_spawn without \"length\" (it has no default)"});
    else if (!it->second.is_number || it->second.number < 1)
        report.problems.push_back({room.file, obj.id, "vine_spawn \"length\" must be a number of frames, 1 or more"});
}

}  // namespace

std::string ContentProblem::text() const {
    std::string s = file;
    // Without an object the middle part is left out: -1 gives "file: reason".
    if (object >= 0) s += ": object " + std::to_string(object);
    return s + ": " + reason;
}

std::string ContentReport::text() const {
    std::string s;
    for (const ContentProblem& p : problems) s += p.text() + "\n";
    return s;
}

void check_room(Game& game, const RoomData& room, ContentReport& report) {
    ++report.rooms;
    Engine& e = game.eng;
    for (const PlacedObject& obj : room.objects) {
        ++report.objects;
        if (obj.type.empty()) {
            report.problems.push_back({room.file, obj.id, "object without a type"});
            continue;
        }
        KindId kind = e.kinds.by_name(obj.type);
        // The sign is tested first, so can_make and make see only ids of 0 or more.
        if (kind < 0 || !e.kinds.can_make(kind)) {
            report.problems.push_back({room.file, obj.id, "unknown object type \"" + obj.type + "\""});
            continue;
        }
        // A fresh instance, never entered into the game, names the fields it takes.
        std::unique_ptr<Instance> probe = e.kinds.make(kind);
        for (const std::string& name : e.apply_settings(*probe, obj.settings))
            report.problems.push_back(
                {room.file, obj.id, obj.type + " does not take the setting \"" + name + "\""});
        check_required(obj, room, report);
    }
}

ContentReport check_rooms(Game& game, const std::string& folder) {
    namespace fs = std::filesystem;
    ContentReport report;
    std::vector<fs::path> maps;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".tmj") maps.push_back(entry.path());
    // With an error code the iterator does not throw for an unreadable folder; it starts at its
    // end, so maps is empty here.
    if (ec) {
        report.problems.push_back({folder, -1, "cannot read the folder: " + ec.message()});
        return report;
    }
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(maps.begin(), maps.end());
    for (const fs::path& path : maps) {
        try {
            RoomData room = load_room(path.string(), path.stem().string());
            check_room(game, room, report);
        } catch (const ContentError& err) {
            report.problems.push_back({path.string(), -1, err.problem()});
        }
    }
    return report;
}

}  // namespace qm
