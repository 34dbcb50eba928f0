#pragma once
// ChildRun: starts a program with the given arguments (no shell: the arguments go to it as they are) and
// either collects what it prints until it ends, or hands its output over as a pipe to read while it runs.
// The simulator plays each run in a program of its own and each seed in a worker of its own.
#include <sys/types.h>

#include <string>
#include <vector>

namespace game {

class ChildRun {
public:
    struct Finished {
        int exitCode = -1;   // -1 when it could not be started or did not end normally
        std::string output;  // its standard output; its standard error goes nowhere
    };
    // Runs `argv` (argv[0] the program's path) to its end.
    static Finished Run(const std::vector<std::string>& argv);

    // Started with its standard output on the read end `outputFd` (non-blocking, closed by Wait).
    struct Started {
        pid_t pid = -1;
        int outputFd = -1;
    };
    static Started Start(const std::vector<std::string>& argv);
    // Waits for its end and closes its pipe: the exit code, or -1.
    static int Wait(Started& child);

    // This program's own path, to start copies of it.
    static std::string OwnProgram();
};

}  // namespace game
