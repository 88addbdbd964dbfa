/*
 * Runs a test body in a forked process while collecting its stderr, and steers a headless game by
 * setting its profile, room and pad state directly.
 */
#include "hostile.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "engine/input.hpp"

namespace qm::hostile {

int in_child(const std::function<int()>& body, std::string& err) {
    // stderr goes through a pipe, not a file: a child may run under a file-size limit.
    int fds[2];
    if (pipe(fds) != 0) return -2;
    // Unwritten stdio text would be copied into the child and printed twice.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], 2);
        close(fds[1]);
        int code = body();
        std::fflush(nullptr);
        // Leaves without the exit handlers and static destructors inherited from the parent, hence
        // the flush by hand.
        _exit(code);
    }
    // With this write end open, read would never report end of file. The pipe is drained before
    // waitpid because a child filling it would block forever.
    close(fds[1]);
    err.clear();
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        err.append(buf, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int line_count(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

HeadlessOptions options_for(const std::string& data_dir) {
    HeadlessOptions o;
    o.data_dir = data_dir;
    return o;
}

void enter(test::TestGame& t, RoomId room, double profile, int frames) {
    t.g().profile = profile;
    t.eng().goto_room(room);
    t.frames(frames);
}

void use_pad(test::TestGame& t) {
    t.pads().connect(0, "Xbox 360 Controller", 11, 8);
    t.pads().set_button(0, pad_face1, 1);
    t.frames(2);
    t.pads().set_button(0, pad_face1, 0);
    t.frames(1);
}

}  // namespace qm::hostile
