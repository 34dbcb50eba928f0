#pragma once
// ChildProgram: runs a program (the game, most often) as a child process with an environment of the
// test's choosing and waits for it; what it wrote to its output and its errors comes back as text.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

struct ChildRun {
    int exitCode = -1;  // -1 when it could not start or did not exit on its own
    std::string out;
    std::string err;
};

// This process's environment without the variables whose "NAME=" is one of `names`.
inline std::vector<std::string> EnvironmentWithout(std::initializer_list<const char*> names) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        bool dropped = false;
        for (const char* name : names) dropped = dropped || v.starts_with(name);
        if (!dropped) env.push_back(v);
    }
    return env;
}

// Runs `argv` (argv[0] is the program's path) with exactly `env`; its output and errors go through files
// in `folder` (out.txt and err.txt).
inline ChildRun RunChild(std::vector<std::string> argv, std::vector<std::string> env, const std::string& folder) {
    std::vector<char*> args, envp;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string outPath = folder + "/out.txt", errPath = folder + "/err.txt";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ChildRun run;
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], &files, nullptr, args.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&files);
    auto read = [](const std::string& path) {
        std::stringstream s;
        s << std::ifstream(path).rdbuf();
        return s.str();
    };
    run.out = read(outPath);
    run.err = read(errPath);
    return run;
}

}  // namespace testing_support
