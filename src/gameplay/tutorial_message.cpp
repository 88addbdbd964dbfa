#include "gameplay/tutorial_message.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

#include "frame/room_flow.hpp"
#include "frame/texts.hpp"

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

// The hero's box on the screen (overlay px), with a margin for what its sprite draws beyond
// it; empty when no view shows it.
Box hero_on_screen(Engine& e, double width, double height) {
    Instance* hero = e.first(player);
    if (!hero) return {};
    const Box& b = hero->bbox();
    for (const View& v : e.views) {
        if (!v.visible || v.w <= 0 || v.h <= 0) continue;
        double sx = width / v.w, sy = height / v.h;
        constexpr double kMargin = 10;  // room px: antennae, the tail, the outline
        return {(b.l - kMargin - v.x) * sx, (b.t - kMargin - v.y) * sy, (b.r + kMargin - v.x) * sx,
                (b.b + kMargin / 2 - v.y) * sy};
    }
    return {};
}

// A band from (l, t) to (r, b) with the hole `keep` left clear.
void band_around(Draw& d, Box band, const Box& keep, Color c, double alpha) {
    if (keep.empty() || !band.overlaps(keep)) {
        d.rect(band.l, band.t, band.r, band.b, c, alpha);
        return;
    }
    if (band.t < keep.t) d.rect(band.l, band.t, band.r, keep.t, c, alpha);
    if (keep.b < band.b) d.rect(band.l, keep.b, band.r, band.b, c, alpha);
    double t = std::max(band.t, keep.t), b = std::min(band.b, keep.b);
    if (band.l < keep.l) d.rect(band.l, t, keep.l, b, c, alpha);
    if (keep.r < band.r) d.rect(keep.r, t, band.r, b, c, alpha);
}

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
    draw_backing(scale, truthy(controls_hint) ? w / 2 - t / 2 : -1, pad && G.gp_type != 0);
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

// Dark, half-clear bands behind the words, one for each run of words of each line (the runs
// of blanks that line up the keys stay clear), so that the white text reads over the sky and
// the ground alike while the hero, who stands among the lines, still shows between them; where
// a band would cover the hero it leaves the hero clear.
// `left`: the left edge of left-aligned text, or -1 for lines centred on the screen; `glyphs`:
// a band behind the pad's glyphs beside the first four lines too.
void TutorialMessage::draw_backing(double scale, double left, bool glyphs) {
    if (tutorial_message.empty()) return;
    Game& gm = game();
    Draw& d = eng().draw;
    double w = g().width, h = g().height;
    std::vector<std::string_view> lines;
    std::string_view rest = tutorial_message;
    for (size_t at; (at = rest.find('#')) != std::string_view::npos; rest.remove_prefix(at + 1))
        lines.push_back(rest.substr(0, at));
    lines.push_back(rest);
    double pitch = scale * kLineSep;
    double glyph_h = std::min(pitch, scale * d.text_height(font_hud, "A"));
    double pad_y = std::min(kBackingPadY, (pitch - glyph_h) / 2);
    Box hero = hero_on_screen(eng(), w, h);
    allow_alpha(gm, 1);
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        double bottom = h - kBottomGap - pitch * static_cast<double>(lines.size() - 1 - i);
        // the glyphs fill a line's height but its lowest few units (the descent's room)
        double top = bottom - glyph_h - pad_y + scale;
        bottom += pad_y - kDescent * scale;
        double x0 = left >= 0 ? left : w / 2 - scale * d.text_width(font_hud, line) / 2;
        size_t pos = 0;
        while (pos < line.size()) {
            size_t start = line.find_first_not_of(' ', pos);
            if (start == std::string_view::npos) break;
            size_t end = line.find("  ", start);
            if (end == std::string_view::npos) end = line.size();
            while (end > start && line[end - 1] == ' ') --end;
            double l = x0 + scale * d.text_width(font_hud, line.substr(0, start));
            double r = x0 + scale * d.text_width(font_hud, line.substr(0, end));
            band_around(d, {l - kBackingPad, top, r + kBackingPad, bottom}, hero, kBacking,
                        kBackingAlpha);
            pos = end;
        }
        if (glyphs && i < 4)
            band_around(d,
                        {w / 2 + kLetterX - kBackingPad, top,
                         w / 2 + kIconX + 8 * kControlsScale + kBackingPad, bottom},
                        hero, kBacking, kBackingAlpha);
    }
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
