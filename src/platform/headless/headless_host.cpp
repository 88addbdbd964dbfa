/*
 * Stands in for the operating system: the requests defined here are written to log through record,
 * and several also leave their latest values in public fields for a script to inspect. Questions
 * take a longer path: ask_question pairs a new id with the next scripted answer and queues it, and
 * take_dialog_answer later hands the queue out one at a time, oldest first.
 */
#include "platform/headless/headless_host.hpp"

namespace qm {

std::string HostCall::line() const {
    std::string s = name;
    // Arguments are joined by single spaces without quoting, so text that contains spaces can only
    // be told apart in args.
    for (const std::string& a : args) s += " " + a;
    return s;
}

void HeadlessHost::record(const char* name, std::vector<std::string> args) {
    log.push_back(HostCall{name, std::move(args)});
}

void HeadlessHost::set_double_tap_right_click(bool on) {
    double_tap_right_click = on;
    record("set_double_tap_right_click", {on ? "1" : "0"});
}

void HeadlessHost::android_set_cursor(int shape) {
    cursor_shape = shape;
    record("android_set_cursor", {std::to_string(shape)});
}

void HeadlessHost::android_set_language(int is_spanish) {
    language = is_spanish;
    record("android_set_language", {std::to_string(is_spanish)});
}

void HeadlessHost::android_set_keep_screen_on(int on) {
    screen_on = on;
    record("android_set_keep_screen_on", {std::to_string(on)});
}

void HeadlessHost::export_file(const std::string& text, const std::string& name, int is_spanish) {
    exported_text = text;
    exported_name = name;
    record("export_file", {text, name, std::to_string(is_spanish)});
}

void HeadlessHost::import_file(const std::string& name, int is_spanish) {
    record("import_file", {name, std::to_string(is_spanish)});
}

void HeadlessHost::show_message(const std::string& text) {
    messages.push_back(text);
    record("show_message", {text});
}

void HeadlessHost::host_message(const std::string& text, int is_spanish) {
    messages.push_back(text);
    record("host_message", {text, std::to_string(is_spanish)});
}

int HeadlessHost::ask_question(const std::string& text) {
    int id = next_question_++;
    questions.push_back(text);
    record("ask_question", {text, std::to_string(id)});
    // The answer is fixed at the moment of asking. With answers holding one true, the first
    // question queues {1, true}; a second gets id 2 but queues nothing, and an answer added
    // afterwards goes to the next question asked, not to that one.
    if (!answers.empty()) {
        pending_.push_back(DialogAnswer{id, answers.front()});
        answers.pop_front();
    }
    return id;
}

std::optional<DialogAnswer> HeadlessHost::take_dialog_answer() {
    if (pending_.empty()) return std::nullopt;
    DialogAnswer a = pending_.front();
    pending_.pop_front();
    return a;
}

void HeadlessHost::add_settings_charm(const std::string& label, const std::string& url) {
    // Logged as settings_charm, not under the method's own name.
    record("settings_charm", {label, url});
}

void HeadlessHost::share_screenshot(const std::string& title, const std::string& description) {
    record("share_screenshot", {title, description});
}

void HeadlessHost::share_url(const std::string& url, const std::string& title,
                             const std::string& description) {
    record("share_url", {url, title, description});
}

}  // namespace qm
