// The export and import of every save file, started by the settings screen's buttons. Both
// run on the button that was pressed and use its timers 0 (export) and 1 (import).
#pragma once

#include "engine/host.hpp"
#include "frame/game.hpp"

namespace qm {

class Button;

// "Export Saves" pressed (only on Android with a storage access framework).
void start_export(Game& game, Button& b);
// "Import Saves" pressed (under the same condition).
void start_import(Game& game, Button& b);
// Timer 0 (export) or 1 (import) of the button ran out.
void transfer_timer(Game& game, Button& b, int n);
// The host answered a yes/no question; every button hears it.
void on_dialog_answer(Game& game, Button& b, DialogAnswer answer);

}  // namespace qm
