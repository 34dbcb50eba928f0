/*
 * Spawns a program with its standard output on a pipe and reaps it afterwards. Start makes the
 * pipe and the process, and Wait closes the one and collects the other. Run joins them, reading to
 * the end of the output in between.
 */
#include "app/ChildRun.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>

extern char** environ;

namespace game {

ChildRun::Started ChildRun::Start(const std::vector<std::string>& argv) {
    Started started;
    int fds[2];
    // Close-on-exec keeps these pipe ends out of other programs started meanwhile; the dup2 below
    // gives the child a standard output without that flag.
    if (argv.empty() || pipe2(fds, O_CLOEXEC) != 0) return started;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // posix_spawn takes pointers to non-const characters, so they point into this copy, which must
    // stay unchanged until the call returns.
    std::vector<std::string> args = argv;
    std::vector<char*> a;
    for (std::string& s : args) a.push_back(s.data());
    a.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, a[0], &files, nullptr, a.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    // The parent must drop its write end, or a read would not see the end of the output after the
    // child exits.
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return started;
    }
    fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    started.pid = pid;
    started.outputFd = fds[0];
    return started;
}

int ChildRun::Wait(Started& child) {
    // Closed before the wait, so output not read by now is lost, and a child still writing finds
    // its pipe broken.
    if (child.outputFd >= 0) close(child.outputFd);
    child.outputFd = -1;
    if (child.pid < 0) return -1;
    int status = 0;
    while (waitpid(child.pid, &status, 0) < 0) {
        // A signal that interrupts the wait is no failure; try again.
        if (errno != EINTR) return -1;
    }
    // Marks the child as reaped: a second Wait returns -1 at once.
    child.pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ChildRun::Finished ChildRun::Run(const std::vector<std::string>& argv) {
    Finished finished;
    Started child = Start(argv);
    if (child.pid < 0) return finished;
    std::array<char, 4096> buffer;
    while (true) {
        const ssize_t n = read(child.outputFd, buffer.data(), buffer.size());
        if (n > 0) {
            finished.output.append(buffer.data(), static_cast<size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // The read end is non-blocking; sleep here until there is data or the child's end
            // closes, rather than spin.
            pollfd p{child.outputFd, POLLIN, 0};
            poll(&p, 1, -1);
        } else if (errno != EINTR) {
            break;
        }
    }
    finished.exitCode = Wait(child);
    return finished;
}

std::string ChildRun::OwnProgram() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

}  // namespace game
