#pragma once
// ChildProcess: a program started by a test (usually the game itself, DFR_GAME_BINARY), with its standard
// output and error together in a file, and its exit waited for at the latest when the object goes.
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

class ChildProcess {
public:
    struct Options {
        // Added to (or, for a name already set, put in place of) the test's own environment.
        std::vector<std::string> environment;
        // Variables of the test's environment the child does not get (by name).
        std::vector<std::string> dropped;
        // Runs the child as this user and group (the tests run as root, who may write anywhere).
        std::optional<uid_t> user;
    };

    ChildProcess(const std::vector<std::string>& argv, const std::string& outputFile, const Options& options)
        : outputPath(outputFile) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string v = *e;
            const std::string name = v.substr(0, v.find('='));
            bool replaced = false;
            for (const std::string& d : options.dropped) replaced = replaced || d == name;
            for (const std::string& a : options.environment) replaced = replaced || a.starts_with(name + "=");
            if (!replaced) env.push_back(v);
        }
        env.insert(env.end(), options.environment.begin(), options.environment.end());
        // Everything the child needs is made before the fork: between fork and exec only
        // async-signal-safe calls are allowed in a process that may have other threads.
        const int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (out < 0) return;
        std::vector<std::string> args = argv;
        std::vector<char*> a, e;
        for (auto& s : args) a.push_back(s.data());
        a.push_back(nullptr);
        for (auto& s : env) e.push_back(s.data());
        e.push_back(nullptr);
        const std::optional<uid_t> user = options.user;
        pid = fork();
        if (pid == 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
            if (user && (setgroups(0, nullptr) != 0 || setgid(*user) != 0 || setuid(*user) != 0)) _exit(126);
            execve(a[0], a.data(), e.data());
            _exit(127);
        }
        close(out);
    }
    ~ChildProcess() {
        if (pid > 0) kill(pid, SIGKILL);
        Wait();
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Waits for the end and reads what the child wrote; the wait status.
    int Wait() {
        if (pid > 0) waitpid(pid, &status, 0);
        pid = -1;
        std::ifstream in(outputPath);
        std::stringstream s;
        s << in.rdbuf();
        output = s.str();
        return status;
    }
    // The exit code, or -1 when the child did not exit on its own (a signal) or has not been waited for.
    int ExitCode() const { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
    bool Running() {
        if (pid <= 0) return false;
        if (waitpid(pid, &status, WNOHANG) == 0) return true;
        pid = -1;
        return false;
    }
    void Kill(int signal) const {
        if (pid > 0) kill(pid, signal);
    }

    pid_t pid = -1;
    int status = -1;
    std::string output;

private:
    std::string outputPath;
};

}  // namespace testing_support
