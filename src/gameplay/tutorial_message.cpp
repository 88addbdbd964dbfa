#include "gameplay/tutorial_message.hpp"

#include <algorithm>

#include "frame/room_flow.hpp"
#include "menus/texts.hpp"

namespace qm {

using namespace tutorial_message_tuning;

namespace {
constexpr Color kBacking{30, 22, 26};

constexpr double kIconY[4] = {345, 270, 195, 120};
constexpr double kIconFrames[4] = {2, 3, 0, 1};  // square, triangle, cross, circle
constexpr double kLetterY[4] = {305, 230, 155, 80};
constexpr const char* kLetters[4] = {"X", "Y", "A", "B"};
constexpr Color kLetterColors[4] = {rgb(41, 128, 214), rgb(221, 155, 34), rgb(95, 182, 73),
                                    rgb(214, 46, 41)};

// A pad's controls are listed, not the keyboard's: in gamepad mode, or on an Android device
// without a hardware keyboard (where the mode stays keyboard while a pad plays).
bool pad_controls(const Game& game) {
    const Globals& g = game.g;
    bool android_no_kb = game.os() == Os::android && !truthy(g.has_kb);
    return g.input_mode == 1 || (android_no_kb && g.input_mode == 0);
}
}  // namespace

void TutorialMessage::on_create() {
    image_alpha = 0;
    controls_hint = 0;
    str_controls = say(game(), Text::controls_pad_icons);
    str_controls_gp = say(game(), Text::controls_gamepad);
    str_controls_kb = say(game(), Text::controls_keyboard);
}

void TutorialMessage::on_room_start() {
    // The level gives the English text.
    tutorial_message = sign_text(game(), tutorial_message);
}

void TutorialMessage::on_step() {
    if (!truthy(controls_hint)) return;
    const Globals& G = g();
    bool android = game().os() == Os::android;
    if (G.input_mode == 0 && (!android || truthy(G.has_kb)))
        tutorial_message = str_controls_kb;
    else if (G.gp != -1 && pad_controls(game()))
        tutorial_message = G.gp_type == 0 ? str_controls_gp : str_controls;
    else
        tutorial_message = "";  // touch: the keys on the screen speak for themselves
}

void TutorialMessage::on_draw_overlay() {
    const Globals& G = g();
    if (truthy(G.paused) || !eng().place_meeting(*this, x, y, player)) return;
    double w = G.width, h = G.height;
    Draw& d = eng().draw;
    TextStyle st;
    st.font = font_hud;
    st.valign = VAlign::bottom;
    st.sep = kLineSep;
    st.wrap = w - kWrapMargin;
    bool pad = truthy(controls_hint) && pad_controls(game());
    double scale = truthy(controls_hint) ? kControlsScale : kSignScale;
    double t = scale * d.text_width(font_hud, tutorial_message);
    // The glyphs beside the controls list stand to the right of its keys.
    double half = std::max(t / 2, pad ? kIconX + 8 * kControlsScale : 0.0);
    if (!tutorial_message.empty())
        draw_backing(w / 2 - half, w / 2 + half,
                     h - kBottomGap - scale * d.text_height(font_hud, tutorial_message, kLineSep));
    if (!truthy(controls_hint)) {
        st.halign = HAlign::center;
        st.xscale = st.yscale = kSignScale;
        d.text(w / 2, h - kBottomGap, tutorial_message, st);
        return;
    }
    st.halign = HAlign::left;
    st.xscale = st.yscale = kControlsScale;
    d.text(w / 2 - t / 2, h - kBottomGap, tutorial_message, st);
    if (pad) draw_pad_glyphs();
}

// A dark, half-clear caption band from just above the text down to the screen's bottom, so that
// the white lines read over the sky as well as over the ground.
void TutorialMessage::draw_backing(double left, double right, double text_top) {
    Game& gm = game();
    allow_alpha(gm, 1);
    eng().draw.rect(left - kBackingPad, text_top - kBackingPad, right + kBackingPad, g().height, kBacking,
                    kBackingAlpha);
    end_alpha(gm);
}

void TutorialMessage::draw_pad_glyphs() {
    Game& gm = game();
    double w = g().width, h = g().height;
    Draw& d = eng().draw;
    if (g().gp_type == 1) {
        for (int i = 0; i < 4; ++i)
            d.sprite(gm.spr.input_icons, kIconFrames[i], w / 2 + kIconX, h - kIconY[i],
                     kControlsScale, kControlsScale);
    } else if (g().gp_type == 2) {
        allow_alpha(gm, 1);
        TextStyle st;
        st.font = font_hud;
        st.valign = VAlign::bottom;
        st.sep = kLineSep;
        st.wrap = w - kWrapMargin;
        st.xscale = st.yscale = kControlsScale;
        for (int i = 0; i < 4; ++i) {
            st.color = kLetterColors[i];
            d.text(w / 2 + kLetterX, h - kLetterY[i], kLetters[i], st);
        }
        end_alpha(gm);
    }
}

void TutorialMessage::visit_fields(FieldVisitor& v) {
    v.field("tutorial_message", tutorial_message);
    v.field("controls_hint", controls_hint);
    v.field("str_controls", str_controls);
    v.field("str_controls_gp", str_controls_gp);
    v.field("str_controls_kb", str_controls_kb);
}

}  // namespace qm
