/*
 * Replays a save file onto the placed instances. load_profile takes food plus friendly bugs as the
 * total, walks the food, then hands each item kind to check_char_food, which adds served bugs to
 * the same leaves counter. The sum is written back before the file closes.
 */
#include "gameplay/level_progress.hpp"

#include "gameplay/character.hpp"
#include "gameplay/food.hpp"
#include "persistence/ini.hpp"

namespace qm {

namespace {
constexpr double kDimmed = 0.5;  // alpha of what a finished level shows again
}  // namespace

std::string numbered_key(const std::string& prefix, double number) {
    return prefix + number_text(number);
}

void load_profile(Game& game) {
    Engine& e = game.eng;
    Globals& g = game.g;
    SaveStore& s = game.saves;
    g.total_food = e.count(food) + e.count(character);
    g.leaves = 0;
    s.open_savefile(SaveStore::file_name(g.profile));
    // Must be read before the recount below is written under the same key.
    g.level_already_finished = s.read_number("Savefile", "TotalLeaves", 0) == g.total_food ? 1 : 0;
    bool finished = truthy(g.level_already_finished);
    for (Instance* i : e.list(food)) {
        auto* f = static_cast<Food*>(i);
        // The id is the running g.leafies, which is not reset here, so food finds its own record
        // only if the counter starts from the same value and the list keeps its order.
        f->leaf_id = g.leafies;
        if (truthy(s.read_number("Savefile", numbered_key("leaf_id", f->leaf_id), 0))) {
            if (!finished)
                e.destroy(*f);
            else
                f->image_alpha = kDimmed;
            g.leaves += 1;
        }
        g.leafies += 1;
    }
    for (int k = 0; k < kItemKinds; ++k)
        check_char_food(game, item_object(k), item_key_prefix(k), k);
    s.save_write_number("Savefile", "TotalLeaves", g.leaves);
    s.close_savefile(1);
}

void check_char_food(Game& game, KindId item, const std::string& prefix, int item_kind) {
    Engine& e = game.eng;
    Globals& g = game.g;
    for (Instance* i : e.list(item)) {
        if (!truthy(game.saves.read_number("Savefile", numbered_key(prefix, i->number), 0)))
            continue;
        // A recorded item that no bug wants adds nothing to the count, yet is still removed or
        // dimmed below.
        for (Instance* c : e.list(character)) {
            auto* bug = static_cast<Character*>(c);
            if (bug->wants() != item_kind) continue;
            bug->collected += 1;
            if (bug->collected == Character::kWanted) {
                g.leaves += 1;
                bug->collected = Character::kServed;
            }
            break;
        }
        if (!truthy(g.level_already_finished))
            e.destroy(*i);
        else
            i->image_alpha = kDimmed;
    }
}

}  // namespace qm
