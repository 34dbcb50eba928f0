#pragma once
// ProgramRun: runs the game's program (or a helper such as xvfb-run) as a child with the given
// arguments and extra environment, no shell involved, and returns what it printed, for the benchmarks
// that time a whole program start.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace bench_support {

struct ProgramResult {
    int status = -1;     // as waitpid gives it; -1 when the program could not be started
    std::string output;  // stdout and stderr together
    bool Ok() const { return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0; }
};

// `argv[0]` is found on PATH when it has no slash. `env` entries (NAME=value) replace the parent's.
inline ProgramResult RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                                const std::filesystem::path& outputFile) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        bool replaced = false;
        for (const std::string& mine : env) {
            replaced = replaced || v.compare(0, mine.find('=') + 1, mine, 0, mine.find('=') + 1) == 0;
        }
        if (!replaced) environment.push_back(v);
    }
    environment.insert(environment.end(), env.begin(), env.end());
    std::vector<char*> a, e;
    std::vector<std::string> args = argv;
    for (std::string& s : args) a.push_back(s.data());
    a.push_back(nullptr);
    for (std::string& s : environment) e.push_back(s.data());
    e.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ProgramResult result;
    pid_t pid = 0;
    if (posix_spawnp(&pid, a[0], &actions, nullptr, a.data(), e.data()) == 0) {
        waitpid(pid, &result.status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(outputFile);
    std::ostringstream text;
    text << in.rdbuf();
    result.output = text.str();
    return result;
}

// A figure printed as "<label> <number>" (as --stats prints them), when there.
inline std::optional<double> Figure(const std::string& output, const std::string& label) {
    std::smatch m;
    if (!std::regex_search(output, m, std::regex(label + " ([0-9.]+)"))) return std::nullopt;
    return std::stod(m[1].str());
}

inline bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (!dir.empty() && access((std::filesystem::path(dir) / program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

}  // namespace bench_support
