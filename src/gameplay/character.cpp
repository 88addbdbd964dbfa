/*
 * Runs a bug that asks for one sort of item, counts what it is brought and pays with a food leaf.
 * Its image index chooses the item, and that same number picks the row of kItems used for
 * collisions, save keys, the bubble's icon and the reward's id. A collision leads to
 * character_food, which takes the item and updates the count; the drawing code shows that count
 * until enough are collected.
 */
#include "gameplay/character.hpp"

#include <cmath>
#include <cstdio>

#include "audio/sounds.hpp"
#include "gameplay/food.hpp"
#include "gameplay/level_progress.hpp"
#include "gameplay/player.hpp"
#include "gameplay/tutorial_hooks.hpp"

namespace qm {

using namespace character_tuning;

namespace {
struct ItemRow {
    KindId object;
    const char* prefix;
    SpriteId SpriteIds::*icon;  // the item's picture in the bubble
    double icon_dx;             // icon position in the bubble, from the bug's position
};
// Row order is part of the rules: row k belongs to image k of the bug, so moving a row changes
// what each bug wants.
constexpr ItemRow kItems[kItemKinds] = {
    {banana, "banana", &SpriteIds::banana, -28},
    {apple, "apple", &SpriteIds::apple, -28},
    {meteorite, "meteorite", &SpriteIds::meteorite, -60},
    {dry_leaf, "dry_leaf", &SpriteIds::dry_leaf, -60},
    {dung, "dung", &SpriteIds::dung, -28},
};
}  // namespace

KindId item_object(int k) {
    return k >= 0 && k < kItemKinds ? kItems[k].object : -1;
}
const char* item_key_prefix(int k) {
    return k >= 0 && k < kItemKinds ? kItems[k].prefix : "";
}

void Character::on_create() {
    depth = kCharacterDepth;
    image_speed = 0;
    image_index = 0;
    collected = 0;
    thought = 0;
    timer[kTimerBubble] = kBubbleTick;
}

void Character::on_timer(int n) {
    if (n != kTimerBubble) return;
    timer[kTimerBubble] = kBubbleTick;
    if (truthy(g().paused)) return;
    // Steps through 0, 1, 2 and back to 0. It serves as the bubble's image and also as the px by
    // which counter and icon bob.
    thought = std::fmod(thought + 1, 3);
}

int Character::wants() const {
    // The small addition keeps an index a hair under a whole number, such as 2.9999999999, from
    // dropping to 2.
    return static_cast<int>(std::floor(image_index + 1e-9));
}

void Character::on_collision(Instance& other) {
    for (int k = 0; k < kItemKinds; ++k)
        if (other.kind() == kItems[k].object) {
            character_food(other, k);
            return;
        }
}

const std::vector<KindId>& Character::collision_partners() const {
    static const std::vector<KindId> partners{banana, apple, meteorite, dry_leaf, dung};
    return partners;
}

void Character::character_food(Instance& item, int item_kind) {
    Globals& gl = g();
    if (wants() == item_kind) {
        // Read before the item is destroyed, because the save key below needs it.
        double number = item.number;
        eng().destroy(item);
        // Replays of a finished level and the tutorial profile save nothing, but the item still
        // counts towards the reward.
        if (!truthy(gl.level_already_finished) && gl.profile != kTutorialProfile) {
            SaveStore& s = game().saves;
            s.open_savefile(SaveStore::file_name(gl.profile));
            s.save_write_number("Savefile", numbered_key(kItems[item_kind].prefix, number), 1);
            s.close_savefile(1);
        }
        collected += 1;
        // The carried item is gone, so the hero's hands are emptied too; there may be no hero.
        if (Player* hero = the_player(game())) hero->holding = 0;
        play_effect_at(game(), snd_eat, x, y);
    }
    if (collected == kWanted) {
        if (auto* reward = eng().create<Food>(x, y + kRewardAbove)) {
            // Each wanted item gets its own leaf id: a bug that wants apples, row 1, gives
            // kRewardLeafId + 1.
            reward->leaf_id = kRewardLeafId + wants();
            if (truthy(gl.level_already_finished)) reward->image_alpha = 0.5;
        }
        // Moves the count on from kWanted, so the reward is made once.
        collected = kServed;
    }
}

void Character::on_draw() {
    draw_self();
    if (collected >= kWanted) return;
    const SpriteIds& spr = game().spr;
    double s = image_xscale;
    // Nothing at scale 1; a mirrored bug at -1 moves bubble and counter by -2 times kMirrorShift.
    double shift = (s - 1) * kMirrorShift;
    Draw& d = eng().draw;
    d.sprite(spr.thought, thought, x + shift, y);
    TextStyle st;
    st.font = font_thought;
    st.color = kBlack;
    char text[32];
    std::snprintf(text, sizeof text, "%d / 5", static_cast<int>(collected));
    d.text(x + kCounterDx + shift, y + kCounterDy + thought, text, st);
    int k = wants();
    if (k >= 0 && k < kItemKinds)
        d.sprite(spr.*kItems[k].icon, 0, x + kItems[k].icon_dx, y + kIconDy + thought);
}

void Character::visit_fields(FieldVisitor& v) {
    v.field("collected", collected);
    v.field("thought", thought);
}

}  // namespace qm
