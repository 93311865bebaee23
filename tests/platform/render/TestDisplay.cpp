/*
 * Finds or starts an X display for window tests. EnsureDisplay keeps whatever DISPLAY names, while
 * UsePrivateDisplay insists on a server of this process. Both start one through StartXvfb, which
 * forks Xvfb, reads its display number from a pipe and puts it in DISPLAY, where later windows and
 * child processes find it. The server's process id is shared state that StopXvfb uses at exit.
 */
#include "tests/platform/render/TestDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace velm::test {

namespace {

pid_t xvfbPid = -1;

void StopXvfb() {
    // Guards kill, which treats 0 and -1 as groups of processes. It also lets the exit handler run
    // after a failed start has already stopped the server.
    if (xvfbPid <= 0) return;
    kill(xvfbPid, SIGTERM);
    int status = 0;
    waitpid(xvfbPid, &status, 0);
    xvfbPid = -1;
}

std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(dir) / program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

// Xvfb picks a free display number itself and writes it to the descriptor given by -displayfd,
// so parallel test processes never collide.
bool StartXvfb(std::string& why) {
    const std::string xvfb = FindOnPath("Xvfb");
    if (xvfb.empty()) {
        why = "DISPLAY is unset and Xvfb is not installed";
        return false;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        why = "cannot create a pipe for Xvfb";
        return false;
    }
    const std::string fd = std::to_string(fds[1]);
    const char* args[] = {xvfb.c_str(),   "-displayfd", fd.c_str(), "-screen", "0",
                          "1280x1024x24", "-nolisten",  "tcp",      nullptr};
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        // The server goes with this process, even when a test crashes and no exit handler runs.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The parent may have died before prctl took effect, in which case no signal would come; a
        // changed parent id reveals that.
        if (getppid() != parent) _exit(1);
        close(fds[0]);
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            dup2(devNull, 1);
            dup2(devNull, 2);
        }
        execv(xvfb.c_str(), const_cast<char* const*>(args));
        // Reached only when execv fails. Unlike exit, _exit skips the exit handlers inherited from
        // the test process.
        _exit(127);
    }
    // With the parent's write end closed, a server that dies early ends the read at once instead
    // of using up the timeout.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        why = "cannot start Xvfb";
        return false;
    }
    xvfbPid = pid;
    std::atexit(StopXvfb);

    std::string number;
    pollfd readable{fds[0], POLLIN, 0};
    // The number may arrive in pieces, so reading goes on until the newline; the 15 seconds apply
    // to each wait.
    while (number.find('\n') == std::string::npos && poll(&readable, 1, 15000) > 0) {
        char buffer[32];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        number.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == '\r'))
        number.pop_back();
    if (number.empty()) {
        StopXvfb();
        why = "Xvfb did not report a display";
        return false;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

}  // namespace

bool EnsureDisplay(std::string& why) {
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0') return true;
    return StartXvfb(why);
}

bool UsePrivateDisplay(std::string& why) {
    if (xvfbPid > 0) return true;
    return StartXvfb(why);
}

}  // namespace velm::test
