#include "menus/transfer_hooks.hpp"

#include "menus/button.hpp"

namespace qm {

// The transfer itself comes later; until then the buttons do nothing.
void start_export(Game&, Button&) {}
void start_import(Game&, Button&) {}
void transfer_timer(Game&, Button&, int) {}
void on_dialog_answer(Game&, Button&, DialogAnswer) {}

}  // namespace qm
