/*
 * Opens the question dialogs and runs them until they are removed. The public functions at the end
 * choose the texts and hand them to open_dialog, which creates a Message and fills it in. The
 * timer started in on_create then builds the option buttons through make_option, and the refs kept
 * to them let on_destroy take them away. A button's label is held apart from the text it shows, so
 * code can compare labels whatever the language.
 */
#include "menus/message.hpp"

#include "frame/global_controller.hpp"
#include "frame/room_flow.hpp"
#include "menus/button.hpp"
#include "menus/texts.hpp"

namespace qm {

namespace {

Message* open_dialog(Game& game, const std::string& prompt, const std::string& opt0,
                     const std::string& opt1, const std::string& shown0, const std::string& shown1,
                     const std::string& profile_delete) {
    // on_create blanks the prompt and the options, so they are set after the creation; on_timer
    // reads them when it makes the buttons.
    auto* m = game.eng.create<Message>(0, 0);
    if (!m) return nullptr;
    m->prompt_text = prompt;
    m->option_text = {opt0, opt1};
    m->option_text_display = {shown0, shown1};
    m->profile_delete = profile_delete;
    return m;
}

Button* make_option(Game& game, double h, const std::string& label, const std::string& shown) {
    auto* b = game.eng.create<Button>(0, 0);
    if (!b) return nullptr;
    b->depth = kMessageButtonDepth;
    // The height is turned into button rows: an overlay 800 px high gives (400 - 100) / kButtonRow
    // + 1.
    b->v_possition = (game.g.height / 2 - game.g.height / 8) / kButtonRow + 1;
    b->h_possition = h;
    b->button_text = label;
    b->display_text = shown.empty() ? label : shown;
    return b;
}

}  // namespace

void Message::on_create() {
    depth = kMessageDepth;
    timer[kTimerShow] = 1;
    prompt_text = "";
    option_text = {"", ""};
    option_text_display = {"", ""};
    // The dialog's own options do not exist yet, so this loop leaves them alone.
    for (Instance* i : eng().list(button)) static_cast<Button&>(*i).enabled = 0;
}

void Message::on_timer(int n) {
    if (n != kTimerShow) return;
    shown_ = true;
    bool two = !option_text[1].empty();
    // A lone option sits at 0.5; a pair takes 1 and 0.
    if (Button* one = make_option(game(), two ? 1 : 0.5, option_text[0], option_text_display[0])) {
        // The label is "Delete" even when the button shows "Eliminar", so the test holds in both
        // languages.
        if (one->button_text == "Delete") one->profile_delete = profile_delete;
        btnOne = one->ref();
    }
    btnTwo = Ref{};
    if (two)
        if (Button* b = make_option(game(), 0, option_text[1], option_text_display[1]))
            btnTwo = b->ref();
}

void Message::on_destroy() {
    for (Instance* i : eng().list(button)) static_cast<Button&>(*i).enabled = 1;
    // An option that is already gone yields no instance and is skipped.
    for (Ref r : {btnOne, btnTwo})
        if (Instance* b = eng().get(r)) eng().destroy(*b);
}

void Message::on_draw_overlay() {
    if (!shown_) return;
    Game& gm = game();
    Globals& G = g();
    Draw& d = eng().draw;
    allow_alpha(gm, 1);
    d.rect(-2, -2, G.width + 2, G.height + 2, kBlack, 0.5);
    end_alpha(gm);
    d.sprite_stretched(gm.spr.message_back, 0, G.width / 2 - kPanelW / 2,
                       G.height / 2 - kPanelH / 2, kPanelW, kPanelH);
    TextStyle st;
    st.font = font_menus;
    st.halign = HAlign::center;
    st.valign = VAlign::middle;
    st.xscale = st.yscale = 2;
    d.text(G.width / 2, G.height / 2 - 64, prompt_text, st);
}

void Message::visit_fields(FieldVisitor& v) {
    v.field("prompt_text", prompt_text);
    v.field("option_text", option_text);
    v.field("option_text_display", option_text_display);
    v.field("profile_delete", profile_delete);
    v.field("btnOne", btnOne);
    v.field("btnTwo", btnTwo);
}

Message* delete_message(Game& game, const std::string& s) {
    std::string prompt;
    if (s == "5")
        prompt = say(game, Text::question_delete_all);
    else
        prompt = say(game, Text::question_delete_file, {s});
    return open_dialog(game, prompt, "Delete", "Cancel",
                       say_unless_english(game, Text::answer_delete),
                       say_unless_english(game, Text::answer_cancel), s);
}

Message* tutorial_dialog(Game& game, double n) {
    // The save file is noted before the question opens; without a controller the question still
    // opens.
    if (GlobalController* gc = the_controller(game)) gc->save_file_to_start = n;
    return open_dialog(game, say(game, Text::question_tutorial), "Yes", "No",
                       say_unless_english(game, Text::answer_yes),
                       say_unless_english(game, Text::answer_no), "-1");
}

Message* language_question(Game& game) {
    // The shown texts are empty, so make_option shows the labels themselves.
    return open_dialog(game, "Language/Idioma", "Español", "English", "", "", "");
}

}  // namespace qm
