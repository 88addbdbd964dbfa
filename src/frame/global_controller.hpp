// The one instance kept across rooms for the whole run.
#pragma once

#include <string>

#include "frame/object.hpp"

namespace qm {

class GlobalController final : public GameObject {
  public:
    static constexpr KindId kKind = global_controller;
    double tutorial_played = 0;
    double save_file_to_start = -1;
    double my_display_width = 0, my_display_height = 0;
    double window_ratio = -1;
    std::string old_gpd;

    void on_create() override;
    void on_step() override;
    void on_room_end() override;
    void visit_fields(FieldVisitor& v) override;
};

GlobalController* the_controller(Game& game);

}  // namespace qm
